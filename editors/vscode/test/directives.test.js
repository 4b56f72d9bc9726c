'use strict';
// The grammar knows exactly the directives of the compiler's table, and opens an
// embedded block after exactly those that open a text block. The table comes from
// the program named by TABLEWRIGHT_PRINT_DIRECTIVES (built with the compiler).
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const { execFileSync } = require('child_process');
const { tokenize, grammarPath } = require('./tokenize');

const printer = process.env.TABLEWRIGHT_PRINT_DIRECTIVES;
const skip = printer ? false : 'TABLEWRIGHT_PRINT_DIRECTIVES names no program (run through ctest)';

function compilerDirectives() {
  return execFileSync(printer, { encoding: 'utf8' })
    .split('\n')
    .filter((line) => line !== '')
    .map((line) => {
      const [name, block] = line.split('\t');
      return { name, opensBlock: block === '1' };
    });
}

const isDirectiveScope = (scope) => /^keyword\.[a-z]+\.directive\.tablewright$/.test(scope);

// The scopes of the first token of the text: the word as it stands there.
async function firstTokenScopes(text) {
  const [first] = await tokenize(text);
  return first.scopes;
}

async function highlightsAsDirective(word) {
  const bare = await firstTokenScopes(`${word}\n`);
  const withList = await firstTokenScopes(`${word}(a)\n`);
  return { bare: bare.some(isDirectiveScope), withList: withList.some(isDirectiveScope) };
}

test('every directive of the compiler is one of the grammar, bare and with a list', { skip }, async () => {
  const directives = compilerDirectives();
  assert.ok(directives.length > 0, 'the printer listed no directive');
  for (const { name } of directives) {
    assert.deepStrictEqual(await highlightsAsDirective(name), { bare: true, withList: true }, name);
  }
});

test('the grammar takes no other word for a directive', { skip }, async () => {
  const known = new Set(compilerDirectives().map((d) => d.name));
  const candidates = new Set(fs.readFileSync(grammarPath, 'utf8').match(/[A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+/g));
  for (const word of candidates) {
    if (!known.has(word)) {
      assert.deepStrictEqual(await highlightsAsDirective(word), { bare: false, withList: false }, word);
    }
  }
});

async function opensEmbeddedBlock(opening) {
  const tokens = await tokenize(`${opening}\nbody text\n`);
  return tokens.some((t) => t.line === 1 && t.scopes.some((s) => s.startsWith('meta.embedded.block.')));
}

test('the next line is an embedded block exactly after the directives that open a text block', { skip }, async () => {
  for (const { name, opensBlock } of compilerDirectives()) {
    // Quote blocks stand bare, SQL bodies need their list: either form may open one.
    const embedded =
      (await opensEmbeddedBlock(name)) || (await opensEmbeddedBlock(`${name}(k_ESchemaCatalogMain,Insert,T,trg)`));
    assert.strictEqual(embedded, opensBlock, name);
  }
});
