// GoogleTest inside a QApplication, in French, for the window tests.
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
