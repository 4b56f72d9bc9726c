-- Reads back what Neovim's own LSP client got from tablewright-lsp for the schema
-- in the current buffer, started by the setup under test (the README's init.lua
-- code): waits for the diagnostics, asks for a hover, and writes both to the
-- result file named by TW_RESULT. Run headless by neovim_client_test.cmake.
local result_path = os.getenv('TW_RESULT')

local lines = {}
local function finish()
  local file = assert(io.open(result_path, 'w'))
  file:write(table.concat(lines, '\n') .. '\n')
  file:close()
  vim.cmd('qall!')
end

local bufnr = vim.api.nvim_get_current_buf()
table.insert(lines, 'filetype ' .. vim.bo[bufnr].filetype)
local got = vim.wait(20000, function() return #vim.diagnostic.get(bufnr) > 0 end, 50)
if not got then
  table.insert(lines, 'no diagnostic')
  return finish()
end
for _, d in ipairs(vim.diagnostic.get(bufnr)) do
  table.insert(lines, string.format('diagnostic %d:%d %s %s', d.lnum + 1, d.col, tostring(d.code), d.message))
end

local client = vim.lsp.buf_get_clients(bufnr)[1] or select(2, next(vim.lsp.buf_get_clients(bufnr)))
local response = client.request_sync('textDocument/hover', {
  textDocument = { uri = vim.uri_from_bufnr(bufnr) },
  position = { line = 1, character = 3 },
}, 10000, bufnr)
if response and response.result then
  table.insert(lines, 'hover ' .. response.result.contents.value:gsub('\n', ' '))
else
  table.insert(lines, 'no hover')
end
client.stop()
finish()
