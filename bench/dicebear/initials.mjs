// DiceBear's initials style, one PNG per line of a tab-separated list
// (text, text colour, background, output path), all in this one process.
// Usage: node initials.mjs <list> <size> <font file>
import { readFileSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { createAvatar } from '@dicebear/core';
import * as initials from '@dicebear/initials';
import { toPng } from '@dicebear/converter';

const [list, size, font] = process.argv.slice(2);
const hex = (colour) => colour.replace(/^#/, '');
for (const line of readFileSync(list, 'utf8').split('\n').filter(Boolean)) {
  const [text, colour, background, output] = line.split('\t');
  const avatar = createAvatar(initials, {
    seed: text, chars: [...text].length, size: Number(size), fontFamily: ['AR PL UKai CN'], fontWeight: 700,
    textColor: [hex(colour)], backgroundColor: [hex(background)],
  });
  await writeFile(output, Buffer.from(await toPng(avatar, { fonts: [font], size: Number(size) }).toArrayBuffer()));
}
