-- Drives tablewright-lsp from Neovim's own LSP client: opens a schema with a
-- trap, waits for the diagnostic, asks for a hover, and writes what it read back
-- to the result file named by TW_RESULT. Run headless by neovim_client_test.cmake.
local server = os.getenv('TW_SERVER')
local schema = os.getenv('TW_SCHEMA')
local result_path = os.getenv('TW_RESULT')

local lines = {}
local function finish()
  local file = assert(io.open(result_path, 'w'))
  file:write(table.concat(lines, '\n') .. '\n')
  file:close()
  vim.cmd('qall!')
end

vim.cmd('edit ' .. vim.fn.fnameescape(schema))
local bufnr = vim.api.nvim_get_current_buf()
local client_id = vim.lsp.start_client({
  name = 'tablewright',
  cmd = { server },
  root_dir = vim.fn.fnamemodify(schema, ':h'),
})
if not client_id then
  table.insert(lines, 'the client did not start')
  return finish()
end
vim.lsp.buf_attach_client(bufnr, client_id)

local got = vim.wait(20000, function() return #vim.diagnostic.get(bufnr) > 0 end, 50)
if not got then
  table.insert(lines, 'no diagnostic')
  return finish()
end
for _, d in ipairs(vim.diagnostic.get(bufnr)) do
  table.insert(lines, string.format('diagnostic %d:%d %s %s', d.lnum + 1, d.col, tostring(d.code), d.message))
end

local client = vim.lsp.get_client_by_id(client_id)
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
