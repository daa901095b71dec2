#include <QApplication>

#include "testing/qt_application_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new quorvant::testing::QtApplicationEnvironment<QApplication>);

}  // namespace
