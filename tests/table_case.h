#pragma once
// The cases of a table-driven test. Each starts with a short name (letters, digits and
// underscores): the runner's list shows it as the test's name and prints it for the test's
// parameter, instead of the case's raw bytes. A case record derives from test_tables::Named, so
// that it is still written `Case{"Name", fields...}`, and its suite is instantiated with
// ::testing::PrintToStringParamName() as the name generator.

#include <ostream>

namespace test_tables {

struct Named {
    const char* name = "";
};

/// A case prints as its name (in test lists and in failure messages).
inline std::ostream& operator<<(std::ostream& os, const Named& c) {
    return os << c.name;
}

}  // namespace test_tables
