// The check of an upgrade script in the test interpreter: the old schema's CREATE
// script and then the upgrade must leave the objects of the new schema's CREATE
// script, and a second run of the upgrade must change nothing.
#pragma once

#include <string>

namespace tsql_test
{

// Takes the texts of the three scripts. False, with the reason in strError, when a
// script fails or the databases differ.
bool ReplayUpgrade(const std::string& strCreateFrom, const std::string& strUpgrade,
                   const std::string& strCreateTo, std::string& strError);

} // namespace tsql_test
