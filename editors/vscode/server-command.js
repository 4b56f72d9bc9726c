'use strict';
// Where the language server program is: kept apart from the editor's API so it
// can be tested without an editor.
const path = require('path');

// The command that starts the server, from the setting tablewright.server.path:
// null when the setting is empty (no server); a bare name as it is, for a lookup
// on PATH; a relative path with a folder in it taken from the workspace folder
// (so "build/bin/tablewright-lsp" works from a checkout); an absolute path as it is.
function resolveServerCommand(configuredPath, workspaceFolder) {
  const command = (configuredPath || '').trim();
  if (command === '') {
    return null;
  }
  const hasFolder = command.includes('/') || command.includes('\\');
  if (!hasFolder || path.isAbsolute(command) || path.win32.isAbsolute(command) || !workspaceFolder) {
    return command;
  }
  return path.join(workspaceFolder, command);
}

module.exports = { resolveServerCommand };
