/*
 * Checks that the local factory fills in every service with its local implementation, passes the
 * advert settings on, and hooks the advert service into the scene so that stepping frames finishes
 * a load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/services/local_address_opener.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_push_service.h"
#include "platform/services/services.h"
#include "services_fixture.h"

namespace platform::services_test {
namespace {

using ServicesRecordTest = ServicesTest;

TEST_F(ServicesRecordTest, LocalSetIsCompleteAndItsAdvertsRunInTheScenesFrame) {
    // The one setting serves twice: it is read back to show it was passed on, and it makes the
    // load below end in an error.
    Services services = Services::local(scene_, {.fail_loads = true});
    ASSERT_TRUE(services.analytics && services.adverts && services.push && services.opener);
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalAnalytics>(services.analytics));
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalPushService>(services.push));
    EXPECT_TRUE(std::dynamic_pointer_cast<LocalAddressOpener>(services.opener));
    auto adverts = std::dynamic_pointer_cast<LocalAdvertService>(services.adverts);
    ASSERT_TRUE(adverts);
    EXPECT_TRUE(adverts->fail_loads()) << "the advert settings are passed on";

    // An empty optional means the callback has not run, which a failed result could not tell
    // apart.
    std::optional<Result<std::shared_ptr<Advert>>> got;
    services.adverts->load("house-1", {}, [&](auto r) { got = std::move(r); });
    frames(6);
    ASSERT_TRUE(got) << "the scene advances the advert service";
    EXPECT_FALSE(got->has_value());
}

}  // namespace
}  // namespace platform::services_test
