'use strict';
// The client: starts tablewright-lsp over standard input and output for schema
// files, and starts it again when its setting changes.
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const { resolveServerCommand } = require('./server-command');

const SECTION = 'tablewright';
let client = null;

function firstWorkspaceFolder() {
  const folders = vscode.workspace.workspaceFolders;
  return folders && folders.length > 0 ? folders[0].uri.fsPath : undefined;
}

async function startClient() {
  const configured = vscode.workspace.getConfiguration(SECTION).get('server.path');
  const command = resolveServerCommand(configured, firstWorkspaceFolder());
  if (command === null) {
    return; // highlighting only
  }
  const executable = { command, args: [], transport: TransportKind.stdio };
  client = new LanguageClient(
    SECTION,
    'Tablewright language server',
    { run: executable, debug: executable },
    {
      documentSelector: [
        { scheme: 'file', language: 'tablewright' },
        { scheme: 'untitled', language: 'tablewright' },
      ],
    }
  );
  try {
    await client.start();
  } catch (error) {
    client = null;
    vscode.window.showErrorMessage(
      `Could not start the Tablewright language server "${command}": ${error.message}. ` +
        'Install tablewright-lsp on PATH or set "tablewright.server.path".'
    );
  }
}

async function stopClient() {
  if (client) {
    const running = client;
    client = null;
    await running.stop();
  }
}

async function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidChangeConfiguration(async (event) => {
      if (event.affectsConfiguration(`${SECTION}.server.path`)) {
        await stopClient();
        await startClient();
      }
    })
  );
  await startClient();
}

function deactivate() {
  return stopClient();
}

module.exports = { activate, deactivate };
