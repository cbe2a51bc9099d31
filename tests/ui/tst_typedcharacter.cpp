// Which character a key types, as the step box's key handling sees it.
#include "ui/controls/typedcharacter.h"

#include <QTest>

class TestTypedCharacter : public QObject {
    Q_OBJECT
private slots:
    void codes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code"); // -1: types nothing
        const int none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("digit") << int(Qt::Key_5) << none << "5" << int('5');
        QTest::newRow("letter") << int(Qt::Key_A) << none << "a" << int('a');
        QTest::newRow("shifted letter")
            << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << int('A');
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "" << 8;
        QTest::newRow("Ctrl+Backspace") << int(Qt::Key_Backspace) << ctrl << "" << 127;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << "" << 13;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "" << 13;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << "" << 27;
        // X11 gives "\x16" for Ctrl+V, QTest gives "v" or nothing: the key decides.
        QTest::newRow("Ctrl+V, X11 text") << int(Qt::Key_V) << ctrl << "\x16" << 22;
        QTest::newRow("Ctrl+V, no text") << int(Qt::Key_V) << ctrl << "" << 22;
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << "a" << 1;
        QTest::newRow("Ctrl+digit") << int(Qt::Key_1) << ctrl << "1" << -1;
        QTest::newRow("Delete, X11 text") << int(Qt::Key_Delete) << none << "\x7f" << -1;
        QTest::newRow("Delete, no text") << int(Qt::Key_Delete) << none << "" << -1;
        QTest::newRow("arrow") << int(Qt::Key_Left) << none << "" << -1;
        QTest::newRow("Alt+letter") << int(Qt::Key_R) << int(Qt::AltModifier) << "r" << -1;
        QTest::newRow("Meta+digit") << int(Qt::Key_4) << int(Qt::MetaModifier) << "4" << -1;
        QTest::newRow("AltGr as Ctrl+Alt")
            << int(Qt::Key_At) << int(ctrl | Qt::AltModifier) << "@" << int('@');
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << -1;
        QTest::newRow("non-ASCII") << int(Qt::Key_unknown) << none << "\u00e9" << 0xE9;
        QTest::newRow("outside the basic plane")
            << int(Qt::Key_unknown) << none << QString::fromUcs4(U"\U0001F600") << 0x1F600;
    }
    void codes() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(int, code);
        const std::optional<int> typed =
            ui::typedCharacterCode(key, Qt::KeyboardModifiers(modifiers), text);
        QCOMPARE(typed.value_or(-1), code);
    }
};

QTEST_GUILESS_MAIN(TestTypedCharacter)
#include "tst_typedcharacter.moc"
