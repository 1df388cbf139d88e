// placeholder until the printing tests are written
#include <QtTest>
class TestPrinting : public QObject {
    Q_OBJECT
};
QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
