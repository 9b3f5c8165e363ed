// Rows of the benchmarks' table from Lighthouse's JSON reports of one page:
// the median of each category's score and of the first view's weight.
import { readFileSync } from 'node:fs';

const reports = process.argv.slice(2).map(file => JSON.parse(readFileSync(file, 'utf8')));
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const version = reports[0].lighthouseVersion;
const runs = reports.length === 1 ? "1 run" : `${reports.length} runs`;
const what = `Phone page, Lighthouse ${version} mobile (${runs})`;

const goals = { performance: 95, accessibility: 100, 'best-practices': 100 };
for (const [id, goal] of Object.entries(goals)) {
  const scores = reports.map(report => Math.round(report.categories[id].score * 100));
  const score = median(scores);
  const title = reports[0].categories[id].title.toLowerCase();
  console.log(`| ${what}: ${title} | ${score} (runs: ${scores.join(', ')}) | — | ${score} | ${goal === 100 ? "100" : `≥ ${goal}`} | ` +
              `${score >= goal ? 'met' : 'not met'} |`);
}

const audit = (report, id) => report.audits[id].numericValue;
const weight = median(reports.map(report => audit(report, 'total-byte-weight')));
const requests = median(reports.map(report => report.audits['network-requests'].details.items.length));
const lcp = median(reports.map(report => audit(report, 'largest-contentful-paint')));
console.log(`| ${what}: first view's weight | ${(weight / 1024).toFixed(1)} KiB in ${requests} requests, ` +
            `largest paint ${(lcp / 1000).toFixed(2)} s (simulated) | — | ${(weight / 1024).toFixed(1)} KiB | ` +
            `< 100 KiB | ${weight < 100 * 1024 ? 'met' : 'not met'} |`);
