'use strict';
// Tokenizes schema text with the extension's grammar, as the editor does.
const fs = require('fs');
const path = require('path');
const vsctm = require('vscode-textmate');
const oniguruma = require('vscode-oniguruma');

const grammarPath = path.join(__dirname, '..', 'syntaxes', 'tablewright.tmLanguage.json');

let grammarPromise;

function loadGrammar() {
  if (!grammarPromise) {
    const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm'));
    const onigLib = oniguruma.loadWASM(wasm.buffer).then(() => ({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }));
    const registry = new vsctm.Registry({
      onigLib,
      // The embedded SQL and C++ grammars are the editor's: empty ones stand in here.
      loadGrammar: async (scopeName) =>
        scopeName === 'source.tablewright'
          ? vsctm.parseRawGrammar(fs.readFileSync(grammarPath, 'utf8'), grammarPath)
          : { scopeName, patterns: [] },
    });
    grammarPromise = registry.loadGrammar('source.tablewright');
  }
  return grammarPromise;
}

// Every token of every line: { line, text, scopes }.
async function tokenize(text) {
  const grammar = await loadGrammar();
  const tokens = [];
  let ruleStack = vsctm.INITIAL;
  text.split('\n').forEach((lineText, line) => {
    const result = grammar.tokenizeLine(lineText, ruleStack);
    for (const token of result.tokens) {
      tokens.push({ line, text: lineText.slice(token.startIndex, token.endIndex), scopes: token.scopes });
    }
    ruleStack = result.ruleStack;
  });
  return tokens;
}

module.exports = { tokenize, grammarPath };
