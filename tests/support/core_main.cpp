// The main of every test without windows that needs Qt's event loop
// (orva_add_test(... CORE)): timers, sockets and processes need an
// application object, and one made inside a test would end with it.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
