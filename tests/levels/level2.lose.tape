# skein bot --scene 2: lose at z 127.2 with 0 threads
f60 down 270 700
f63 up 270 700
f90 down 270 700
f921 move 250 700
f922 move 230 700
f923 move 210 700
f924 move 190 700
f925 move 186.67 700
f1061 move 206.67 700
f1062 move 226.67 700
f1063 move 246.67 700
f1064 move 266.67 700
f1065 move 270 700
