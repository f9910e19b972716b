// The game's icon, drawn here (no artwork is downloaded): a wound skein of golden thread on the
// game's dark blue, as a PNG of any size. The drawing keeps inside the middle 80 %, so the icon
// also serves where launchers cut it to a circle ("maskable").
import { deflateSync } from 'node:zlib';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An RGB PNG of size x size pixels.
export function drawIcon(size) {
  const background = [18, 30, 58];
  const thread = [245, 184, 46];
  const shade = [190, 120, 20];
  const rows = Buffer.alloc(size * (1 + size * 3));
  const radius = size * 0.3;
  for (let y = 0; y < size; ++y) {
    rows[y * (1 + size * 3)] = 0;  // no filter
    for (let x = 0; x < size; ++x) {
      const dx = (x + 0.5) / size - 0.5;
      const dy = (y + 0.5) / size - 0.5;
      const r = Math.hypot(dx, dy) * size;
      let colour = background;
      if (r < radius) {
        // Windings: bands across the ball, turned a little, darker towards its edge.
        const along = (dx * 0.8 + dy * 0.6) * size;
        const band = Math.abs(Math.sin((along / radius) * Math.PI * 3.5));
        const edge = r / radius;
        colour = band > 0.25 ? thread : shade;
        colour = colour.map((c) => Math.round(c * (1 - 0.35 * edge * edge)));
      } else if (r < radius * 1.06) {
        colour = shade;
      }
      // The loose end, trailing to the lower right.
      const t = (dx - 0.18) / 0.2;
      if (t > 0 && t < 1 && Math.abs(dy - (0.2 + 0.08 * Math.sin(t * Math.PI))) * size < size * 0.018) colour = thread;
      rows.set(colour, y * (1 + size * 3) + 1 + x * 3);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 2;  // RGB
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
