// The main of every GUI test (orva_add_test(... GUI)): windows need a widget
// application object; the offscreen platform needs no display. It is the
// station's own, so a failure escaping a handler is told as in the program.
#include <gtest/gtest.h>

#include "core/windows/guarded_application.h"

int main(int argc, char** argv) {
    core::windows::GuardedApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral("1.9.0"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
