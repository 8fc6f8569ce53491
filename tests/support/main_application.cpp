// main() of the tests that need a QApplication (widgets, fonts, printing):
// the program's French standard dialogs, and no quitting when a window of a
// test closes.
#include "traduction.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstalleTraductionFrancaise();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
