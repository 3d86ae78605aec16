// Benchmark (not a test): the npm package @blex41/word-search building the same 20-word 18 x 18
// puzzle in all eight directions, for comparison with bench/wordsrch_bench.
//
//   node bench/wordsrch_bench.js [WORDS.TXT] [BUILDS]   (run bench/wordsrch_compare.sh to set up)
const fs = require("fs");
const WordSearch = require("@blex41/word-search");

const wordsFile = process.argv[2] || "bench/wordsrch_words.txt";
const builds = parseInt(process.argv[3] || "2000", 10);
const words = fs.readFileSync(wordsFile, "utf8").split(/\r?\n/).filter((w) => w.length > 0);

const options = { cols: 18, rows: 18, dictionary: words, maxWords: 20, backwardsProbability: 0.3 };
let hidden = 0;
for (let i = 0; i < 50; i++) new WordSearch(options);  // let the JIT settle first
const start = process.hrtime.bigint();
for (let i = 0; i < builds; i++) hidden += new WordSearch(options).words.length;
const seconds = Number(process.hrtime.bigint() - start) / 1e9;
console.log(
  `@blex41/word-search: ${builds} builds of 20 words in 18x18, ${seconds.toFixed(3)} s, ` +
    `${((1e6 * seconds) / builds).toFixed(1)} us per build, ${(hidden / builds).toFixed(2)} words hidden on average`
);
