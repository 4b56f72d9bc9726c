'use strict';
// The extension's manifest, grammar and client fit together, and the client
// finds the server program where the setting says.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { resolveServerCommand } = require('../server-command');

const root = path.join(__dirname, '..');
const manifest = JSON.parse(fs.readFileSync(path.join(root, 'package.json'), 'utf8'));
const readJson = (file) => JSON.parse(fs.readFileSync(path.join(root, file), 'utf8'));

test('the manifest names files that exist and a grammar of the language', () => {
  const [language] = manifest.contributes.languages;
  const [grammar] = manifest.contributes.grammars;
  assert.ok(fs.existsSync(path.join(root, manifest.main)), manifest.main);
  assert.deepStrictEqual(readJson(language.configuration).comments, { lineComment: '//' });
  assert.strictEqual(grammar.language, language.id);
  assert.ok(manifest.activationEvents.includes(`onLanguage:${language.id}`));
  const grammarText = fs.readFileSync(path.join(root, grammar.path), 'utf8');
  assert.strictEqual(JSON.parse(grammarText).scopeName, grammar.scopeName);
  // Each embedded scope the manifest maps to a language is one the grammar writes.
  for (const scope of Object.keys(grammar.embeddedLanguages)) {
    assert.ok(grammarText.includes(`"contentName": "${scope}"`), scope);
  }
  assert.strictEqual(manifest.contributes.configuration.properties['tablewright.server.path'].default, 'tablewright-lsp');
});

test('the server command follows the setting', () => {
  const folder = path.join(path.sep, 'work', 'repo');
  const absolute = path.join(path.sep, 'opt', 'bin', 'tablewright-lsp');
  const cases = [
    ['tablewright-lsp', 'tablewright-lsp'], // looked up on PATH
    ['  tablewright-lsp ', 'tablewright-lsp'],
    [absolute, absolute],
    ['build/bin/tablewright-lsp', path.join(folder, 'build', 'bin', 'tablewright-lsp')],
    ['', null], // no server: highlighting only
    [undefined, null],
  ];
  for (const [setting, expected] of cases) {
    assert.strictEqual(resolveServerCommand(setting, folder, 'linux'), expected, String(setting));
  }
  assert.strictEqual(resolveServerCommand('build/bin/tablewright-lsp', undefined, 'linux'), 'build/bin/tablewright-lsp');
});

test('on Windows the server command names the .exe', () => {
  const folder = 'C:\\work\\repo';
  const cases = [
    ['tablewright-lsp', 'tablewright-lsp.exe'], // looked up on PATH
    ['tablewright-lsp.exe', 'tablewright-lsp.exe'],
    ['C:\\tools\\tablewright-lsp', 'C:\\tools\\tablewright-lsp.exe'],
    ['build-mingw/bin/tablewright-lsp', 'C:\\work\\repo\\build-mingw\\bin\\tablewright-lsp.exe'],
    ['build\\bin\\tablewright-lsp.cmd', 'C:\\work\\repo\\build\\bin\\tablewright-lsp.cmd'],
    ['', null],
  ];
  for (const [setting, expected] of cases) {
    assert.strictEqual(resolveServerCommand(setting, folder, 'win32'), expected, String(setting));
  }
});
