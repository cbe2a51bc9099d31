// The binding table and OpenLink with a recording routine behind them: how often the routine
// is looked up and called, and what its six parameters receive.

#include "shell/bindings.h"
#include "shell/links.h"
#include "shell/openlink.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTest>

#include <cstdint>
#include <string>
#include <vector>

using shell::Binding;
using shell::WindowHandle;

Q_DECLARE_METATYPE(Binding)

namespace {

// Texts are copied as they arrive; a null pointer is kept as "<null>".
struct Call {
    WindowHandle window;
    QByteArray verb;
    QByteArray file;
    QByteArray parameters;
    QByteArray directory;
    int showCommand;
};

std::vector<Call> calls;
int lookups = 0;
int failuresLeft = 0;
std::string askedLibrary;
std::string askedEntry;

QByteArray copy(const char *text) {
    return text != nullptr ? QByteArray(text) : QByteArray("<null>");
}

// Copies what it receives: OpenLink releases its temporary texts once the call returns.
std::int32_t recordingRoutine(WindowHandle window, const char *verb, const char *file,
                              const char *parameters, const char *directory, int showCommand) {
    calls.push_back(
        {window, copy(verb), copy(file), copy(parameters), copy(directory), showCommand});
    return 42;
}

// Finds nothing for the first `failuresLeft` lookups, then the recording routine.
shell::ShellRoutine countingResolver(const char *library, const char *entry) {
    ++lookups;
    askedLibrary = library;
    askedEntry = entry;
    if (failuresLeft > 0) {
        --failuresLeft;
        return nullptr;
    }
    return &recordingRoutine;
}

} // namespace

class TestBindings : public QObject {
    Q_OBJECT

private slots:
    void init() {
        shell::resetBindingsForTesting();
        shell::setResolverForTesting(&countingResolver);
        calls.clear();
        lookups = 0;
        failuresLeft = 0;
        askedLibrary.clear();
        askedEntry.clear();
    }

    void cleanupTestCase() {
        shell::setResolverForTesting(nullptr);
        shell::resetBindingsForTesting();
    }

    // Each click gives its own owner handle, so the calls show both their order and that
    // the handle is taken afresh at every click.
    void eachBindingLooksUpOnce_data() {
        QTest::addColumn<QList<Binding>>("clicks");
        QTest::addColumn<int>("expectedLookups");

        const Binding main = Binding::MainWindow;
        const Binding about = Binding::AboutWindow;
        QTest::newRow("one link clicked once") << QList<Binding>{main} << 1;
        QTest::newRow("web link clicked twice") << QList<Binding>{main, main} << 1;
        QTest::newRow("mail link clicked twice") << QList<Binding>{about, about} << 1;
        QTest::newRow("both links") << QList<Binding>{main, about} << 2;
        QTest::newRow("mail link first") << QList<Binding>{about, main, main} << 2;
        // The About window closes and opens again while the main window is used: its
        // binding is the program's, so the later mail click finds it bound.
        QTest::newRow("mail link after reopening the About window")
            << QList<Binding>{about, main, main, main, about} << 2;
    }

    void eachBindingLooksUpOnce() {
        QFETCH(QList<Binding>, clicks);
        QFETCH(int, expectedLookups);

        for (qsizetype i = 0; i < clicks.size(); ++i)
            shell::OpenLink(clicks[i], WindowHandle(100 + i), shell::webAddress);

        QCOMPARE(lookups, expectedLookups);
        QCOMPARE(askedLibrary, std::string("shell32.dll"));
        QCOMPARE(askedEntry, std::string("ShellExecuteA"));
        QCOMPARE(calls.size(), std::size_t(clicks.size()));
        for (std::size_t i = 0; i < calls.size(); ++i)
            QCOMPARE(calls[i].window, WindowHandle(100 + i));
    }

    void failedLookupCallsNothingAndIsTriedAgain() {
        failuresLeft = 2;

        shell::OpenLink(Binding::AboutWindow, 7, shell::mailItem);
        QCOMPARE(lookups, 1);
        QVERIFY(calls.empty());

        QCOMPARE(
            shell::callThroughBinding(Binding::AboutWindow, 7, nullptr, "x", nullptr, "C:\\", 1),
            0);
        QCOMPARE(lookups, 2);
        QVERIFY(calls.empty());

        shell::OpenLink(Binding::AboutWindow, 7, shell::mailItem);
        shell::OpenLink(Binding::AboutWindow, 7, shell::mailItem);
        QCOMPARE(lookups, 3);
        QCOMPARE(calls.size(), std::size_t(2));
    }

    void parametersArriveInOrder_data() {
        QTest::addColumn<Binding>("binding");
        QTest::addColumn<QString>("item");
        QTest::addColumn<WindowHandle>("owner");

        QTest::newRow("web address from the main window")
            << Binding::MainWindow << QString::fromUtf16(shell::webAddress) << WindowHandle(0x1234);
        QTest::newRow("mail item from the About window")
            << Binding::AboutWindow << QString::fromUtf16(shell::mailItem) << WindowHandle(0x5678);
        // A handle wider than 32 bits arrives whole.
        QTest::newRow("large handle")
            << Binding::MainWindow << QString::fromUtf16(shell::webAddress)
            << WindowHandle(UINTPTR_MAX - 1);
        // Not an item the program has, but it shows the text is converted, not cut to bytes.
        QTest::newRow("non-ASCII text")
            << Binding::AboutWindow << QStringLiteral("mailto:caf\u00e9@morvane.example")
            << WindowHandle(9);
    }

    void parametersArriveInOrder() {
        QFETCH(Binding, binding);
        QFETCH(QString, item);
        QFETCH(WindowHandle, owner);

        shell::OpenLink(binding, owner,
                        std::u16string_view(reinterpret_cast<const char16_t *>(item.utf16()),
                                            std::size_t(item.size())));

        QCOMPARE(calls.size(), std::size_t(1));
        const Call &call = calls.front();
        QCOMPARE(call.window, owner);
        QCOMPARE(call.verb, QByteArray("<null>"));
        QCOMPARE(call.file, item.toLocal8Bit());
        QCOMPARE(call.parameters, QByteArray("<null>"));
        QCOMPARE(call.directory, QByteArray("C:\\"));
        QCOMPARE(call.showCommand, 1);
    }

    // The program's items are plain ASCII, so their ANSI copies hold the same characters.
    void fixedItemsKeepTheirCharacters() {
        shell::OpenLink(Binding::MainWindow, 1, shell::webAddress);
        shell::OpenLink(Binding::AboutWindow, 2, shell::mailItem);

        QCOMPARE(calls.size(), std::size_t(2));
        QCOMPARE(calls[0].file, QByteArray("https://www.morvane.example"));
        QCOMPARE(calls[1].file, QByteArray("mailto:support@morvane.example"));
    }
};

QTEST_GUILESS_MAIN(TestBindings)
#include "tst_bindings.moc"
