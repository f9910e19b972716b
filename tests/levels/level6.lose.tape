# skein bot --scene 6: lose at z 98.2 with 0 threads
f60 down 270 700
f63 up 270 700
f80 down 270 700
f81 move 250 700
f82 move 230 700
f83 move 210 700
f84 move 190 700
f85 move 186.67 700
f220 move 206.67 700
f221 move 226.67 700
f222 move 246.67 700
f223 move 266.67 700
f224 move 286.67 700
f225 move 306.67 700
f226 move 326.67 700
f227 move 346.67 700
f228 move 353.33 700
