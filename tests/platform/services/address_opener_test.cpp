/*
 * Exercises the local address opener through its service interface: addresses handed to open are
 * kept in a list in call order, and an accepted one leaves an open_url event line and an info
 * message. Shell syntax inside an address must have no effect, and an empty address is turned away
 * with a warning.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/local_address_opener.h"
#include "services_fixture.h"

namespace platform::services_test {
namespace {

using AddressOpenerTest = ServicesTest;

TEST_F(AddressOpenerTest, RecordsEachAddressInOrderWithAnEventLine) {
    LocalAddressOpener opener;
    AddressOpener& service = opener;
    service.open("https://example.org/dojo");
    service.open("market://details?id=dojo");

    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.org/dojo", "market://details?id=dojo"}));
    const auto lines = EventLog::lines("open_url");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["url"], "https://example.org/dojo");
    EXPECT_EQ(lines[1]["url"], "market://details?id=dojo");
    EXPECT_EQ(infos("https://example.org/dojo"), 1);
}

TEST_F(AddressOpenerTest, AddressesThatWouldRunCommandsInAShellRunNothing) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dojo-open-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X characters in place, so pattern must be a
    // writable string and is turned into a path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    // Each address wraps a touch in a different shell construct and names its own file in dir, so
    // a file left there would tell which construct had been run.
    const std::vector<std::string> urls = {
        "https://example.org/;touch " + (dir / "semicolon").string(),
        "https://example.org/$(touch " + (dir / "substitution").string() + ")",
        "https://example.org/`touch " + (dir / "backquote").string() + "`",
        "https://example.org/' && touch '" + (dir / "quoted").string(),
        "https://example.org/\ntouch " + (dir / "newline").string(),
    };

    LocalAddressOpener opener;
    for (const auto& url : urls) opener.open(url);

    EXPECT_EQ(opener.opened(), urls) << "addresses are kept as given";
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "a command built from an address ran";
    std::filesystem::remove_all(dir);
}

TEST_F(AddressOpenerTest, EmptyAddressIsRefusedWithOneWarning) {
    LocalAddressOpener opener;
    opener.open("");
    EXPECT_TRUE(opener.opened().empty());
    EXPECT_TRUE(EventLog::lines("open_url").empty());
    EXPECT_EQ(warnings("address is empty"), 1);
}

}  // namespace
}  // namespace platform::services_test
