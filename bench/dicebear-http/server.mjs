// DiceBear's HTTP service as its own API builds it, for the initials style
// alone: Fastify with CORS, the querystring checked against the core's and
// the style's option schemas (types coerced as the API does), PNG through
// DiceBear's converter, its size clamped to the API's 1..256 (128 when not
// given), and the API's cache header. The API hands the converter the font
// files that cover the text; here that is the one CJK face the benchmark
// gives, for every request. Prints the address it serves once it listens.
// Usage: node server.mjs <font file> [port]
import fastify from 'fastify';
import cors from '@fastify/cors';
import { createAvatar, schema as coreSchema } from '@dicebear/core';
import { initials } from '@dicebear/collection';
import { toPng } from '@dicebear/converter';

const [font, port = '0'] = process.argv.slice(2);
const pngSize = { min: 1, max: 256, default: 128 };
const oneYear = 60 * 60 * 24 * 365;

const app = fastify({ ajv: { customOptions: { coerceTypes: 'array', removeAdditional: true, useDefaults: false } } });
await app.register(cors);

const querystring = { type: 'object', properties: { ...coreSchema.properties, ...initials.schema.properties } };
const params = { type: 'object', properties: { format: { type: 'string', enum: ['svg', 'png'] } } };

const clampedSize = (size) => (size ? Math.min(Math.max(size, pngSize.min), pngSize.max) : pngSize.default);

app.get('/9.x/initials/:format', { schema: { querystring, params } }, async (request, reply) => {
  const options = { ...request.query, seed: request.query.seed ?? '' };
  if (request.params.format === 'png') options.size = clampedSize(options.size);
  const avatar = createAvatar(initials, options);
  reply.header('X-Robots-Tag', 'noindex');
  reply.header('Cache-Control', `max-age=${oneYear}`);
  if (request.params.format === 'svg') {
    reply.header('Content-Type', 'image/svg+xml');
    return avatar.toString();
  }
  reply.header('Content-Type', 'image/png');
  return Buffer.from(await toPng(avatar, { size: options.size, fonts: [font], includeExif: false }).toArrayBuffer());
});

const address = await app.listen({ host: '127.0.0.1', port: Number(port) });
console.log(address.replace(/^http:\/\//, ''));
