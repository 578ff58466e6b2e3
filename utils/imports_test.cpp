/*
 * Pins the service path for an ASCII name and for one whose non-ASCII capital must be lower-cased
 * too.
 */
#include "utils/imports.h"

#include <gtest/gtest.h>

namespace utils {
namespace {

TEST(GetServiceBindPath, LowerCasedNameWithServiceAndNoDot) {
  EXPECT_EQ(GetServiceBindPath("OrderItem"),
            "../../bindings/app/internal/services/orderitemservice.ts");
  EXPECT_EQ(GetServiceBindPath("\xc3\x84pfel"),
            "../../bindings/app/internal/services/\xc3\xa4pfelservice.ts");
}

}  // namespace
}  // namespace utils
