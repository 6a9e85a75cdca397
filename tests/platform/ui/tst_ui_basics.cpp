// The dialog point, the guard, the language dispatcher with its translation
// components, and the platform form's close path.
#include "platform/core/Errors.h"
#include "platform/ui/DialogPoint.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ToolkitTranslation.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>

using namespace platform;

namespace {

// Holds what an installed handler was given. The count separates a single report from a repeated
// one, which the sender and text alone would not show.
struct Reported {
    QObject *sender = nullptr;
    QString text;
    int count = 0;
};

// A form whose close question is answered by a flag or an exception.
class ClosingForm : public Form {
public:
    // Stay and Fail both leave the form open; they differ in that Fail leaves by an exception,
    // which must reach the installed handler. The data table below carries these values as ints.
    enum class Answer { Close, Stay, Fail };
    Answer answer = Answer::Close;
    // A counter rather than a flag, so a close step that ran twice would fail the comparison with
    // 1.
    int closed = 0;

protected:
    bool formCloseQuery() override
    {
        if (answer == Answer::Fail)
            throw Error(QStringLiteral("cannot close"));
        return answer == Answer::Close;
    }
    void formClose() override { ++closed; }
};

} // namespace

// The handler, the responders and the message captions are set through static or free functions,
// so they are shared by all tests here and outlive the test that set them. A test installs what it
// needs, drives real widgets, and relies on cleanup() to put the defaults back.
class tst_UiBasics : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also when a check failed
    // and returned early. The installed lambdas capture locals of the test by reference, so one
    // left behind would point into a dead stack frame.
    void cleanup()
    {
        setExceptionHandler({});
        DialogPoint::setMessageResponder({});
        DialogPoint::setModalResponder({});
        // The language tests change these captions as a side effect; a box test looking for "&Sim"
        // depends on the defaults being back.
        DialogPoint::setCaptions(MessageCaptions());
    }

    void guardedSlotHandsExceptionToInstalledHandler()
    {
        Reported seen;
        setExceptionHandler([&](QObject *sender, const std::exception &e) {
            seen.sender = sender;
            seen.text = QString::fromUtf8(e.what());
            ++seen.count;
        });
        SpeedButton button(QStringLiteral("B_Test"), QStringLiteral("&Test"), nullptr);
        QObject receiver;
        bool after = false;
        // The sender handed to the handler is the receiver given here, not the button that emitted
        // the signal.
        connectGuarded(&button, &QAbstractButton::clicked, &receiver, [&] {
            throw DatabaseError(QStringLiteral("ERROR: refused"), QStringLiteral("23514"));
        });
        // Qt calls slots in the order they were connected, so this plain slot comes after the
        // throwing one and runs only if the guard kept the exception out of the signal's delivery.
        connect(&button, &QAbstractButton::clicked, &receiver, [&] { after = true; });
        // click() emits synchronously and the connections are direct, so the results can be
        // checked without an event loop.
        button.click();
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.sender, &receiver);
        QCOMPARE(seen.text, QStringLiteral("ERROR: refused"));
        QVERIFY(after); // the exception did not break the signal's delivery
    }

    // What a clerk sees: navy text on a usable button, none on a disabled one.
    void disabledSpeedButtonLooksDisabled_data()
    {
        QTest::addColumn<bool>("habilitado");
        QTest::addColumn<bool>("azul");
        QTest::newRow("enabled") << true << true;
        QTest::newRow("disabled") << false << false;
    }

    // Draws the button into an image with grab(), which needs no visible window, and searches the
    // pixels for navy.
    void disabledSpeedButtonLooksDisabled()
    {
        QFETCH(bool, habilitado);
        QFETCH(bool, azul);
        SpeedButton button(QStringLiteral("B_Test"), QStringLiteral("&Grava"), nullptr);
        button.setEnabled(habilitado);
        const QImage imagem = button.grab().toImage();
        int navy = 0;
        for (int y = 0; y < imagem.height(); ++y) {
            for (int x = 0; x < imagem.width(); ++x) {
                const QColor c = imagem.pixelColor(x, y);
                // Adds 1 for a dark blue pixel and 0 otherwise. Navy (0, 0, 128) passes all three
                // limits, while a grey (128, 128, 128) fails on red and green.
                navy += c.blue() > 90 && c.red() < 60 && c.green() < 60;
            }
        }
        // Only the presence of navy counts, since the number of pixels varies with font and
        // smoothing.
        QCOMPARE(navy > 0, azul);
    }

    // Watches both ways a failure could surface, the handler and the message box, and expects
    // neither to be used.
    void silentAbortEndsQuietly()
    {
        int handled = 0, boxes = 0;
        setExceptionHandler([&](QObject *, const std::exception &) { ++handled; });
        DialogPoint::setMessageResponder([&](const MessageRequest &) { return ++boxes, mrOk; });
        // The return value still tells the caller that the work was cut short: false after the
        // abort, true for the empty function that ran to its end.
        QVERIFY(!runGuarded(nullptr, [] { throw SilentAbort(); }));
        QVERIFY(runGuarded(nullptr, [] {}));
        QCOMPARE(handled, 0);
        QCOMPARE(boxes, 0);
    }

    // No handler is installed at first, so the first failure takes the default route to an error
    // box. The responder keeps a copy of each request and answers it, so no real box opens.
    void defaultHandlerShowsPlainErrorBox()
    {
        QList<MessageRequest> boxes;
        DialogPoint::setMessageResponder([&](const MessageRequest &r) {
            boxes << r;
            return int(mrOk);
        });
        runGuarded(nullptr, [] { throw Error(QStringLiteral("Falhou")); });
        // A handler that fails itself still gets its own failure in front of the user.
        setExceptionHandler([](QObject *, const std::exception &) {
            throw Error(QStringLiteral("translation lost"));
        });
        runGuarded(nullptr, [] { throw Error(QStringLiteral("original")); });
        // One box per failed call: the second shows the handler's own error, with no further box
        // for "original".
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].kind, MessageKind::Error);
        QCOMPARE(boxes[0].buttons, MessageButtons::Ok);
        QCOMPARE(boxes[0].text, QStringLiteral("Falhou"));
        QCOMPARE(boxes[0].title, QStringLiteral("Erro"));
        QCOMPARE(boxes[1].text, QStringLiteral("translation lost"));
    }

    // The press column holds the caption with its ampersand because the test compares it with the
    // button's full text. The enum values travel as ints and are cast back in the test.
    void realMessageBoxAnswersWithTranslatedButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes of yes/no") << int(MessageButtons::YesNo) << "&Sim" << int(mrYes);
        QTest::newRow("no of yes/no") << int(MessageButtons::YesNo) << "&Não" << int(mrNo);
        QTest::newRow("cancel") << int(MessageButtons::YesNoCancel) << "Cancela" << int(mrCancel);
        QTest::newRow("no of three") << int(MessageButtons::YesNoCancel) << "&Não" << int(mrNo);
        QTest::newRow("ok") << int(MessageButtons::Ok) << "&OK" << int(mrOk);
    }

    // With no message responder installed, message() opens a real box and blocks in its own event
    // loop until a button is pressed.
    void realMessageBoxAnswersWithTranslatedButtons()
    {
        QFETCH(int, buttons);
        QFETCH(QString, press);
        QFETCH(int, expected);
        QStringList captions;
        QString title;
        // Queued before the blocking call, so it fires inside the box's loop, where the box can be
        // found as the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            // The captions are gathered in a pass of their own, before the click that ends the
            // box.
            for (QAbstractButton *b : box->buttons())
                captions << b->text();
            for (QAbstractButton *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        MessageRequest r;
        r.kind = MessageKind::Confirmation;
        r.buttons = MessageButtons(buttons);
        r.text = QStringLiteral("Deseja?");
        QCOMPARE(DialogPoint::message(r), expected);
        // The timer filled title and captions while message() was running, so they can be read
        // only after it has returned.
        QCOMPARE(title, QStringLiteral("Confirmação"));
        QVERIFY(captions.contains(press));
    }

    // The responder stands in for the user: it gets the dialog once it is on screen and modal, and
    // done() ends the loop with the given result.
    void modalWindowAnsweredInsideItsLoop()
    {
        QDialog dialog;
        bool wasModal = false;
        DialogPoint::setModalResponder([&](QDialog &d) {
            wasModal = d.isVisible() && QApplication::activeModalWidget() == &d;
            d.done(mrOk);
        });
        QCOMPARE(DialogPoint::execModal(dialog), int(mrOk));
        QVERIFY(wasModal);
        // A window the responder leaves open is closed as cancelled.
        DialogPoint::setModalResponder([](QDialog &) {});
        // The same dialog is run again, so this also shows that mrOk from the first run does not
        // carry over.
        QCOMPARE(DialogPoint::execModal(dialog), int(mrCancel));
        QVERIFY(!dialog.isVisible());
    }

    // Without a window manager nobody else makes the opener active again, and the
    // next shortcut would reach no window.
    void closedModalWindowHandsTheKeyboardBack()
    {
        QWidget opener;
        opener.show();
        opener.activateWindow();
        // The opener must really be active beforehand, or the last check would not show that
        // activation came back to it.
        QVERIFY(QTest::qWaitForWindowActive(&opener));
        QDialog dialog;
        DialogPoint::setModalResponder([](QDialog &d) { d.done(mrOk); });
        QCOMPARE(DialogPoint::execModal(dialog), int(mrOk));
        // Activation changes arrive as events, so the comparison is retried while events are
        // processed.
        QTRY_COMPARE(QApplication::activeWindow(), &opener);
    }

    // A refusal is a normal answer and reports nothing; an exception also keeps the form open but
    // is reported once.
    void formStaysOpenWhenCloseIsRefusedOrFails_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("reported");
        QTest::newRow("close") << int(ClosingForm::Answer::Close) << false << 0;
        QTest::newRow("stay") << int(ClosingForm::Answer::Stay) << true << 0;
        QTest::newRow("failure") << int(ClosingForm::Answer::Fail) << true << 1;
    }

    void formStaysOpenWhenCloseIsRefusedOrFails()
    {
        QFETCH(int, answer);
        QFETCH(bool, open);
        QFETCH(int, reported);
        int seen = 0;
        setExceptionHandler([&](QObject *, const std::exception &) { ++seen; });
        ClosingForm form;
        form.answer = ClosingForm::Answer(answer);
        form.show();
        form.close();
        QCOMPARE(form.isVisible(), open);
        // formClose() must run exactly once when the form closes, and not at all when the query
        // refuses or throws.
        QCOMPARE(form.closed, open ? 0 : 1);
        QCOMPARE(seen, reported);
    }

    // Texts are registered under object names, or under an id for free strings, in the order
    // Portuguese, Spanish, English for languages 1, 2 and 3. Setting the active language rewrites
    // the registered objects at once.
    void languageSwitchRewritesRegisteredTexts()
    {
        // Declared first and so destroyed last, after the component that was given its address.
        LangDispatcher dispatcher;
        QWidget form;
        form.setObjectName(QStringLiteral("F_Test"));
        auto *button = new SpeedButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), &form);
        auto *item = new QAction(QStringLiteral("&Sair"), &form);
        item->setObjectName(QStringLiteral("Sair1"));
        auto *grava = new SpeedButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), &form);
        auto *sql = new QAction(QStringLiteral("select 1"), &form);
        sql->setObjectName(QStringLiteral("Q_Sql"));
        LangComponent lang(&form, QStringLiteral("siLang_F_Test"));
        // The form's own object name addresses its window title.
        lang.addCaption(QStringLiteral("F_Test"), {"Título", "Título ES", "Title"});
        lang.addCaption(QStringLiteral("B_Sair"), {"&Sair", "&Salir", "E&xit"});
        lang.addCaption(QStringLiteral("Sair1"), {"&Sair", "&Salir", "E&xit"});
        // A single text: under language 3 the button has no third entry and keeps the first.
        lang.addCaption(QStringLiteral("B_Grava"), {"&Grava"});
        lang.addString(QStringLiteral("IDS_0"), {"Deseja excluir registro?", "Desea borrar el registro?",
                                                 "Do you delete record?"});
        MessageCaptions english;
        english.yes = QStringLiteral("&Yes");
        // Captions are registered for languages 3 and 1 only, which leaves 2 to show the fallback.
        lang.setMessageCaptions(3, english);
        lang.setMessageCaptions(1, MessageCaptions());
        lang.setDispatcher(&dispatcher);
        // Attaching is enough to apply the active language, here 1; no switch has happened yet.
        QCOMPARE(form.windowTitle(), QStringLiteral("Título"));

        dispatcher.setActiveLanguage(3);
        QCOMPARE(button->text(), QStringLiteral("E&xit"));
        QCOMPARE(item->text(), QStringLiteral("E&xit"));
        QCOMPARE(grava->text(), QStringLiteral("&Grava")); // no English entry
        QCOMPARE(form.windowTitle(), QStringLiteral("Title"));
        QCOMPARE(lang.string(QStringLiteral("IDS_0")), QStringLiteral("Do you delete record?"));
        QCOMPARE(DialogPoint::captions().yes, QStringLiteral("&Yes"));
        QCOMPARE(sql->text(), QStringLiteral("select 1")); // not registered, never touched

        dispatcher.setActiveLanguage(2);
        QCOMPARE(button->text(), QStringLiteral("&Salir"));
        QCOMPARE(lang.string(QStringLiteral("IDS_0")), QStringLiteral("Desea borrar el registro?"));
        QCOMPARE(DialogPoint::captions().yes, QStringLiteral("&Sim")); // none for Spanish: first

        dispatcher.setActiveLanguage(7); // outside the range: language 1
        QCOMPARE(dispatcher.activeLanguage(), 1);
        QCOMPARE(button->text(), QStringLiteral("&Sair"));
        // An unknown id gives an empty string, not the id itself.
        QCOMPARE(lang.string(QStringLiteral("nope")), QString());
    }

    // A generic form's table and its descendant's, keyed by the first-language text:
    // controls need no names, the descendant wins, a caption the form changes while it
    // runs is translated from then on, and the windows the form owns keep their own.
    void textTablesFollowTheDispatcherAcrossAForm()
    {
        LangDispatcher dispatcher;
        Form form;
        form.setWindowTitle(QStringLiteral("Boletim"));
        // The third argument serves as both hint and tooltip, so a single table entry must
        // translate the two.
        auto *novo = new SpeedButton("B_Novo", "&Novo", "Cria um novo registro", true, &form);
        auto *label = new QLabel(QStringLiteral("Data"), &form);
        auto *group = new QGroupBox(QStringLiteral("Abate"), &form);
        // In neither table, so it must come through each switch unchanged.
        auto *value = new QLabel(QStringLiteral("123"), &form);
        auto *grid = new DataGrid(&form);
        grid->addColumn(DataGridColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80));
        auto *menu = new QMenu(&form);
        QAction *item = menu->addAction(QStringLiteral("&Novo"));
        // A child of the form but a window of its own. Being declared after the form, it is
        // destroyed first and leaves the parent's child list, so the parent does not delete a
        // stack object.
        Form owned(&form);
        auto *ownedLabel = new QLabel(QStringLiteral("Data"), &owned);

        LangComponent generic(&form, QStringLiteral("siLang_F_Generic"));
        generic.addText({"&Novo", "&Nuevo", "&New"});
        generic.addText({"Data", "Fecha", "Date"});
        generic.addText({"Cria um novo registro", "Crear un registro nuevo", "Create a new record"});
        generic.setDispatcher(&dispatcher);
        // Set after the generic table was attached and absent from it; only the descendant's table
        // can translate it.
        novo->setText(QStringLiteral("&Gerar")); // the descendant's own caption
        LangComponent own(&form, QStringLiteral("siLang_F_Own"));
        own.addText({"&Gerar", "&Generar", "&Generate"});
        // Both tables hold "Data", with "Date" in the generic one and "Day" here, so the English
        // result shows which table won.
        own.addText({"Data", "Fecha", "Day"});
        own.addText({"Abate", "Faena", "Slaughter"});
        own.addText({"Boletim", "Boletín", "Bulletin"});
        own.addText({"Saldo difere", "Saldo distinto", "Balance differs"});
        own.setDispatcher(&dispatcher);

        dispatcher.setActiveLanguage(3);
        // Gathered in one list so that one comparison covers them all; the order must match the
        // expected list below.
        const QStringList english{form.windowTitle(), novo->text(),      novo->hint(),         novo->toolTip(),
                                  label->text(),      group->title(),    grid->columnTitle(0), item->text(),
                                  value->text(),      ownedLabel->text()};
        QCOMPARE(english,
                 (QStringList{"Bulletin", "&Generate", "Create a new record", "Create a new record", "Day", "Slaughter",
                              "Day", "&New", "123", "Data"}));
        QCOMPARE(own.text(QStringLiteral("Saldo difere")), QStringLiteral("Balance differs"));
        // A text that is not listed comes back as it was given, unlike string() with an unknown
        // id.
        QCOMPARE(generic.text(QStringLiteral("não listado")), QStringLiteral("não listado"));

        // Written in the first language while English is active. The switch to 2 must take "Abate"
        // as the new key and give "Faena", not return to the translation of "Data".
        label->setText(QStringLiteral("Abate")); // changed by the form while it runs
        dispatcher.setActiveLanguage(2);
        QCOMPARE(label->text(), QStringLiteral("Faena"));
        QCOMPARE(novo->text(), QStringLiteral("&Generar"));
        dispatcher.setActiveLanguage(1);
        // Going back to language 1 restores the first-language texts, so the keys survive two
        // rounds of translation.
        QCOMPARE(label->text(), QStringLiteral("Abate"));
        QCOMPARE(grid->columnTitle(0), QStringLiteral("Data"));
        QCOMPARE(item->text(), QStringLiteral("&Novo"));

        // A column added after the switch speaks the language once the form shows.
        dispatcher.setActiveLanguage(2);
        grid->addColumn(DataGridColumn(QStringLiteral("ABATE"), QStringLiteral("Abate"), 80));
        // Language 2 is already active when the column is added, so no further switch would
        // translate it; showing the form does.
        form.show();
        QCOMPARE(grid->columnTitle(1), QStringLiteral("Faena"));
    }

    void toolkitTextsFollowTheDispatcher_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("save");
        QTest::newRow("Portuguese") << 1 << "Salvar";
        QTest::newRow("Spanish") << 2 << "Guardar";
        QTest::newRow("English") << 3 << "Save";
    }

    // Checks the toolkit's own texts, looked up through Qt's translate(), rather than captions of
    // this program.
    void toolkitTextsFollowTheDispatcher()
    {
        QFETCH(int, language);
        QFETCH(QString, save);
        LangDispatcher dispatcher;
        // Starts from another language so that the later call is a real change: 1 starts from 2,
        // while 2 and 3 start from 1.
        dispatcher.setActiveLanguage(language == 1 ? 2 : 1);
        {
            // The locales are listed in language order, so language 3 reads index 2, "en". The
            // inner block ends this object's life before the last check, which expects the
            // untranslated source text.
            ToolkitTranslation toolkit(&dispatcher, {"pt_BR", "es", "en"});
            dispatcher.setActiveLanguage(language);
            QCOMPARE(toolkit.installedLocale(), QStringList({"pt_BR", "es", "en"}).at(language - 1));
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), save);
        }
        // Gone with its owner.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("Save"));
    }
};

// Supplies main() with a QApplication, which the widgets above need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_UiBasics)
#include "tst_ui_basics.moc"
