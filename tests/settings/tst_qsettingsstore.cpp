#include <QTest>
class TestQSettingsStore : public QObject { Q_OBJECT };
QTEST_GUILESS_MAIN(TestQSettingsStore)
#include "tst_qsettingsstore.moc"
