// Labels each headless run's trace lines with the test that made it, so
// traces of two builds can be compared test by test. Linked into the test
// program itself (not the kit's library), so that it is always there.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/run_trace.h"

namespace {

std::string runningTest() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (info == nullptr) return "-";
  return std::string(info->test_suite_name()) + "." + info->name();
}

[[maybe_unused]] const bool labelled = [] {
  qx::RunTrace::setLabelSource(runningTest);
  return true;
}();

}  // namespace
