// Column values for the test interpreter: a value's length as the engine counts
// it, its conversion by ALTER COLUMN, and the WHERE conditions of the upgrade's
// guards over one row. Values are UTF-8 text; VARCHAR holds the characters of a
// Latin-1 code page, and a character that it lacks becomes its nearest letter
// (or '?'), as the engine converts it without an error.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace tsql_test
{

// A row's value of a column (nothing for NULL) and the column's type, by name.
struct RowView
{
    std::function<std::optional<std::string>(const std::string&)> value;
    std::function<std::string(const std::string&)> type;
};

// True if the row meets the condition (the text after WHERE). A condition of a
// form the guards do not write throws std::runtime_error.
bool BRowMeets(const std::string& strCondition, const RowView& row);

// The value in the new type; nothing if it does not fit (the engine refuses the
// ALTER). bChanged is set when characters were replaced on the way.
std::optional<std::string> ConvertValue(const std::string& strValue, const std::string& strToType,
                                        bool& bChanged);

} // namespace tsql_test
