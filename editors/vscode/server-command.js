'use strict';
// Where the language server program is: kept apart from the editor's API so it
// can be tested without an editor.
const path = require('path');

// The command that starts the server, from the setting tablewright.server.path:
// null when the setting is empty (no server); a bare name as it is, for a lookup
// on PATH; a relative path with a folder in it taken from the workspace folder
// (so "build/bin/tablewright-lsp" works from a checkout); an absolute path as it is.
// On Windows a name without an extension gets ".exe", the program's name there,
// so the default setting and a path copied from a Linux checkout both find it.
function resolveServerCommand(configuredPath, workspaceFolder, platform = process.platform) {
  const command = withProgramExtension((configuredPath || '').trim(), platform);
  if (command === '') {
    return null;
  }
  const hasFolder = command.includes('/') || command.includes('\\');
  if (!hasFolder || path.isAbsolute(command) || path.win32.isAbsolute(command) || !workspaceFolder) {
    return command;
  }
  return (platform === 'win32' ? path.win32 : path).join(workspaceFolder, command);
}

function withProgramExtension(command, platform) {
  if (platform !== 'win32' || command === '' || path.win32.extname(command) !== '') {
    return command;
  }
  return `${command}.exe`;
}

module.exports = { resolveServerCommand };
