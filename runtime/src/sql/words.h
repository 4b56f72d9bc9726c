// The words that snapshots and scripts write for the schema model's enumerations,
// one table each, indexed by the enumeration's value.
#pragma once

#include <cstddef>
#include <string>

namespace VEDOV
{

inline const char* const k_rgpchForeignKeyActions[] = {"NO ACTION", "CASCADE", "SET NULL"};
inline const char* const k_rgpchCompressions[] = {"NONE", "ROW", "PAGE"};
inline const char* const k_rgpchTriggerEvents[] = {
    "AFTER INSERT",      "AFTER UPDATE",      "AFTER DELETE",
    "INSTEAD OF INSERT", "INSTEAD OF UPDATE", "INSTEAD OF DELETE",
};
inline const char* const k_rgpchCodeKinds[] = {"trigger", "procedure", "type"};
inline const char* const k_rgpchPartitionIntervals[] = {"None",  "Monthly", "Weekly",
                                                        "Daily", "Hourly",  "Minutely_TEST"};
inline const char* const k_rgpchWipePolicies[] = {"PreserveAlways", "PreserveForStress",
                                                  "WipeForAllTests"};
inline const char* const k_rgpchAggregations[] = {"None", "Sum", "Avg", "Min", "Max", "Count"};
inline const char* const k_rgpchAccumulations[] = {"None", "Sum", "Max", "Min", "Last"};
inline const char* const k_rgpchParses[] = {"Int", "Int64", "Float", "String"};

// The index of a word in one of the tables, or -1.
template <std::size_t N>
int IWordIn(const char* const (&rgpchWords)[N], const std::string& strWord)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (strWord == rgpchWords[i])
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace VEDOV
