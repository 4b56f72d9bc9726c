// Rules for the names of tables and columns: no SQL reserved words (an error) and
// no names that look like Hungarian-notation variables (a warning). Also the list
// of schema catalogs a table or full-text catalog may belong to.
#pragma once

#include "text/ascii.h"

#include <cstddef>
#include <string>

// The reserved words, upper case.
extern const char* const k_rgpszReservedWords[];
extern const size_t k_cReservedWords;

// True when the name equals a reserved word, ignoring ASCII letter case.
bool IsReservedWord(const std::string& strName);

// True when the name begins like a Hungarian-notation variable: "sz", "rgch" or
// "rgb" in any case, lower-case "un", one of the lower-case letters n, c, i, b
// followed by an upper-case letter, or lower-case "ch" followed by one.
bool IsHungarianName(const std::string& strName);

// True when the text is one of the schema catalog enumerators (exact match).
bool IsSchemaCatalog(const std::string& strCatalog);
