#include <QCoreApplication>

#include "platform/testing/qt_application_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new platform::testing::QtApplicationEnvironment<QCoreApplication>);

}  // namespace
