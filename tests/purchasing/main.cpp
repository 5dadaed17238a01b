/*
 * Runs each test object that the two factory functions make under one QApplication, and exits with
 * the sum of their failure counts.
 */
#include "tests/purchasing/tests.h"

#include <QApplication>
#include <QTest>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int failed = 0;
    for (auto* make : {&makePurchaseOrdersTest, &makePurchaseOrderWindowTest}) {
        // The unique_ptr deletes each test object before the next one is made.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
