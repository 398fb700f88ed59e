// The wizard window outside a modal run: the attribute model through the window, the host's
// theme at opening, the load routine's placements and lists, and the shortcut keys.

#include "WizardTestSupport.h"

#include "common/mReg_Handler.h"
#include "datamodel/cDataModel.h"
#include "grid/ui/IWizardGrid.h"
#include "platform/chartctl/ChartPreviewWidget.h"
#include "platform/files/Paths.h"
#include "platform/host/InMemoryHost.h"
#include "platform/xml/XmlDoc.h"
#include "session/ChartSession.h"
#include "support/LogRecorder.h"
#include "support/SeaTheme.h"
#include "wizard/ChartCatalogue.h"

#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QListWidget>
#include <QTest>

namespace {

// Works on windows opened without a modal run, mostly by calling their methods directly. Tests
// that need the keyboard or the focus show the window themselves.
class frmChartBuilderTest : public WizardTest {
protected:
    /// A window with its load routine run and `xml` opened in edit mode as `type`.
    std::unique_ptr<frmChartBuilder> open(int type, const QString& xml,
                                          const std::shared_ptr<IHostApplication>& host = nullptr) {
        auto form = std::make_unique<frmChartBuilder>();
        // The load routine comes first because it fills the lists, such as the theme box, from
        // which the opening then selects.
        form->Form_Load1();
        bool opened = false;
        // The `true` opens the chart for editing. Without a host there is no theme to take over
        // from outside.
        form->ShowEditForm(opened, type, xml, true, host);
        EXPECT_TRUE(opened);
        return form;
    }
    // The two marker texts keep a missing attribute, unparsable XML and an attribute that is
    // present but empty apart in a failed comparison.
    static QString rootAttribute(const QString& xml, const char16_t* name) {
        const auto doc = XmlDoc::parse(xml);
        return doc ? doc->root().attribute(QStringView(name)).value_or(u"<none>"_qs) : u"<unparsable>"_qs;
    }
};

// Checks the table that ties attributes to controls: a row whose control is not found is logged
// under the procedure name "bind".
TEST_F(frmChartBuilderTest, EveryRowTheWindowBindsFindsItsControl) {
    // Must exist before the window, since the rows are bound while it opens.
    LogRecorder log;
    auto form = open(11, u"<chart/>"_qs);
    for (const vb::LogRecord& record : log.records())
        EXPECT_NE(record.procedure, u"bind"_qs) << record.description.toStdString();
}

TEST_F(frmChartBuilderTest, FreeTextIsEscapedFromControlsButNotWhenPassedDirectly) {
    // The file has to be complete before the window opens, so that the replacement is known by the
    // time text is stored.
    QFile config(Paths::libraryFolder() + u"/config.dat"_qs);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // The first equals sign ends the key. What follows replaces "%" by "%25", so "50%" becomes
    // "50%25".
    config.write("[specialcharacters_dataxml]\nstart=%=%25\n");
    config.close();
    auto form = open(11, u"<chart/>"_qs);
    TextBox box;
    box.setText(u"50%"_qs);
    // The name is trimmed and put in lower case before it is stored, so "  Caption " is found
    // under "caption".
    form->AddToChartElement(u"  Caption "_qs, &box);
    // The same box, but a colour is not free text, so its value stays "50%".
    form->AddToChartElement(u"bgColor"_qs, &box);
    // Here the value comes as the last argument. It is stored as given, although the box holds the
    // same text.
    form->AddToChartElement(u"subCaption"_qs, &box, false, true, u"50%"_qs);
    EXPECT_EQ(form->oChartElement->value(u"caption"_qs), u"50%25"_qs);
    EXPECT_EQ(form->oChartElement->value(u"bgcolor"_qs), u"50%"_qs);
    EXPECT_EQ(form->oChartElement->value(u"subcaption"_qs), u"50%"_qs);
    EXPECT_EQ(rootAttribute(form->VurloCharts1()->chartXML(), u"caption"), u"50%25"_qs);
}

TEST_F(frmChartBuilderTest, NothingIsStoredWhileTheWizardFillsItsControls) {
    auto form = open(11, u"<chart/>"_qs);
    // Set after the opening, so that it covers just the call below.
    form->bInternalCall = true;
    CheckBox box;
    box.setValue(1);
    form->AddToChartElement(u"showValues"_qs, &box);
    // Looked up in lower case, the form in which the dictionary keeps its names.
    EXPECT_FALSE(form->oChartElement->contains(u"showvalues"_qs));
}

// The dictionary and the preview's XML are separate stores. With updates off a change stops at the
// dictionary, and the next full update carries it into the chart.
TEST_F(frmChartBuilderTest, WithUpdatesOffOnlyTheDictionaryChangesUntilTheNextUpdate) {
    auto form = open(11, u"<chart Caption='a'/>"_qs);
    IChartPreview* preview = form->VurloCharts1();
    const QString before = preview->chartXML();
    // Taken after the opening, whose own drawings must not count.
    const int renders = form->previewWidget()->renderCount();
    preview->setUpdateEnabled(false);
    CheckBox box;
    box.setValue(1);
    form->AddToChartElement(u"showValues"_qs, &box);
    EXPECT_EQ(form->oChartElement->value(u"showvalues"_qs), u"1"_qs);
    EXPECT_EQ(preview->chartXML(), before);
    preview->setUpdateEnabled(true);
    // The text passed in has no attributes at all, so both values found below can only have come
    // from the dictionary.
    form->UpdateChartXML(u"<chart></chart>"_qs);
    EXPECT_EQ(rootAttribute(preview->chartXML(), u"showvalues"), u"1"_qs);
    EXPECT_EQ(rootAttribute(preview->chartXML(), u"caption"), u"a"_qs);
    // One drawing for the whole sequence: neither the change made with updates off nor switching
    // them on again draws.
    EXPECT_EQ(form->previewWidget()->renderCount(), renders + 1);
    // The module, the window and the grid's model share one dictionary when a chart is edited, so
    // a change made through one is seen by the others.
    EXPECT_EQ(WizardModule::ChartElementRef(), form->oChartElement);
    EXPECT_EQ(form->QVGridControl1()->model().dChartTagAttributes(), form->oChartElement);
}

TEST_F(frmChartBuilderTest, AnOpenedChartsOwnAttributesReachTheItemDefaults) {
    // The chart's plotFillAlpha of 40 must come back as the series default "alpha", and its
    // anchorRadius of 6 as "anchorradius".
    auto form = open(21, u"<chart plotFillAlpha='40' areaOverColumns='1' anchorRadius='6'>"
                         "<categories><category label='A'/></categories>"
                         "<dataset seriesName='S1' renderAs='area'><set value='1'/></dataset>"
                         "<dataset seriesName='S2'><set value='2'/></dataset></chart>"_qs);
    // Before any option is touched, the series defaults already follow the opened chart.
    EXPECT_EQ(WizardModule::ChartElementRef(), form->oChartElement);
    // This new data model is given nothing but a chart name, so the opened chart's values can
    // reach it only through the state kept in the module.
    const auto series = cDataModel().GetDefDataSetTagAttributes(u"mscombi2d"_qs);
    ASSERT_TRUE(series);
    EXPECT_EQ(series->value(u"alpha"_qs), u"40"_qs);
    EXPECT_EQ(series->value(u"anchorradius"_qs), u"6"_qs);
    const auto chart = form->QVGridControl1()->model().dChartTagAttributes();
    ASSERT_TRUE(chart);
    // An attribute of the combination chart that has to be in the grid's dictionary as well.
    EXPECT_TRUE(chart->contains(u"areaovercolumns"_qs));
}

// An update first merges the values that belong to the chart type into the dictionary and then
// parses the text. A failed parse therefore leaves the preview alone but does not undo the merge.
TEST_F(frmChartBuilderTest, UnparsableUpdateLeavesThePreviewAndKeepsTheMerges) {
    auto form = open(60, u"<chart/>"_qs);
    IChartPreview* preview = form->VurloCharts1();
    form->UpdateChartXML(u"<chart></chart>"_qs);
    // For type 60 the update itself adds this attribute; the opened chart had none.
    EXPECT_EQ(rootAttribute(preview->chartXML(), u"stack100percent"), u"1"_qs);
    const QString before = preview->chartXML();
    // Changes the type without an update, so the dictionary still says 1. The failed updates below
    // must turn that into 0.
    preview->setChartType(11);
    // A tag cut short, an empty text, and well-formed XML whose root is not a chart are refused
    // alike.
    for (const QString& bad : {u"<chart"_qs, QString(), u"<graph/>"_qs}) {
        form->UpdateChartXML(bad);
        EXPECT_EQ(preview->chartXML(), before);
    }
    EXPECT_EQ(form->oChartElement->value(u"stack100percent"_qs), u"0"_qs);
    // Removing from the dictionary alone leaves the root as it is; removing from the text takes it away.
    form->RemoveFromChartDict(u"STACK100PERCENT"_qs);
    EXPECT_FALSE(form->oChartElement->contains(u"stack100percent"_qs));
    // Removing the attribute from the text is not enough for this one: the update writes animation
    // back as 1.
    form->UpdateChartXML(form->RemoveAttributeFromXMLStr(preview->chartXML(), u"Animation"_qs, false));
    EXPECT_EQ(rootAttribute(preview->chartXML(), u"animation"), u"1"_qs);
    // A text that cannot be parsed gives an empty string, not the text unchanged.
    EXPECT_EQ(form->RemoveAttributeFromXMLStr(u"<chart"_qs, u"a"_qs, true), QString());
}

// The box stands for the presentation, not for the wizard's preview. Clearing it puts animation 0
// in the private record, while the chart's root keeps 1.
TEST_F(frmChartBuilderTest, PrivateRecordFollowsThePresentationBox) {
    auto form = open(11, u"<chart caption='x'/>"_qs);
    IChartPreview* preview = form->VurloCharts1();
    form->chkAnimatePresentation->setValue(0);
    auto doc = XmlDoc::parse(preview->chartXML());
    ASSERT_TRUE(doc);
    // The record is a chart element of its own inside PP_Internal, below the root.
    const XmlNode record = doc->root().childElement(u"PP_Internal").childElement(u"chart");
    EXPECT_EQ(record.attribute(u"animation"), u"0"_qs);
    EXPECT_EQ(record.attribute(u"themename"), u"Default"_qs);
    EXPECT_EQ(doc->root().attribute(u"animation"), u"1"_qs);
}

TEST_F(frmChartBuilderTest, HostThemeSettingsAreAppliedAndAFailingAddInIsNoTheme) {
    auto host = InMemoryHostApplication::create();
    auto settings = vb::makeAttributeDictionary();
    // Mixed letter case on purpose: the attribute must arrive in the chart as "bgcolor".
    settings->set(u"BgColor"_qs, u"123456"_qs);
    // An add-in without settings stands first, so the search has to go on past it.
    host->addAddIn(u"Other.AddIn"_qs, nullptr);
    host->addAddIn(u"vurlo.PowerPointAddIn"_qs, settings);
    auto form = open(2, u"<chart caption='c'/>"_qs, host);
    EXPECT_EQ(form->PreDefineTheme_CB->currentText(), u"PowerPoint Theme"_qs);
    // The module keeps the host's own settings object, which the last check of this test relies
    // on.
    EXPECT_EQ(WizardModule::PowerPointThemeSettings(), settings);
    const QString xml = form->VurloCharts1()->chartXML();
    EXPECT_EQ(rootAttribute(xml, u"bgcolor"), u"123456"_qs);
    const auto doc = XmlDoc::parse(xml);
    EXPECT_EQ(doc->root().childElement(u"PP_Internal").childElement(u"chart").attribute(u"themename"),
              u"PowerPoint Theme"_qs);

    auto failing = InMemoryHostApplication::create();
    // The add-in is found but its call fails. The opening must succeed all the same, which `open`
    // checks.
    failing->addAddIn(u"vurlo.powerpointaddin"_qs, settings)->failMember(u"GetThemeSettings"_qs);
    auto second = open(2, u"<chart/>"_qs, failing);
    // The flag must not stay set after the failure, or later changes by the user would be taken
    // for the wizard's own and dropped.
    EXPECT_FALSE(second->bInternalCall);
    EXPECT_NE(second->PreDefineTheme_CB->currentText(), u"PowerPoint Theme"_qs);
    // The earlier settings stay for the thread.
    EXPECT_EQ(WizardModule::PowerPointThemeSettings(), settings);
}

// A new chart goes through ShowForm, not ShowEditForm, and starts as type 11 with the sample's
// data.
TEST_F(frmChartBuilderTest, OpeningNewChartTakesRootAttributesOnlyThroughTheBinding) {
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    bool opened = false;
    form->ShowForm(opened, nullptr);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(form->bEditingChart());
    EXPECT_EQ(form->VurloCharts1()->chartType(), 11);
    EXPECT_EQ(form->oChartElement->value(u"caption"_qs), u"Product-wise sales"_qs);
    // Unlike in editing, the grid's model does not share the window's dictionary here.
    EXPECT_NE(form->QVGridControl1()->model().dChartTagAttributes(), form->oChartElement);
    EXPECT_EQ(form->lblChartCaption->text(), u"Chart preview: 2D Column"_qs);
    // Left, top, width and height, in twips.
    EXPECT_EQ(form->previewPlacementTwips(), QRect(60, 690, 5055, 4275));
    QStringList labels;
    for (int i = 0; i < form->Opt4LblCBLabelDisplay->count(); ++i)
        labels.append(form->Opt4LblCBLabelDisplay->itemText(i));
    // The entries stand in alphabetical order, with "Automatic" both first and selected.
    EXPECT_EQ(labels, (QStringList{u"Automatic"_qs, u"Normal"_qs, u"Rotated (Vertical)"_qs, u"Slanted"_qs,
                                   u"Staggered"_qs, u"Wrapped"_qs}));
    EXPECT_EQ(form->Opt4LblCBLabelDisplay->currentText(), u"Automatic"_qs);
    EXPECT_FALSE(form->VurloCharts1()->reservedFlag());
    // No saved settings: top 100, centred across the screen.
    EXPECT_EQ(form->positionTwips().y(), 100);
}

// The arrows step through the groups and the focus stays in the box, however many steps are taken;
// Enter hands it to the thumbnails.
TEST_F(frmChartBuilderTest, ArrowsInTheGroupBoxStepThroughTheGroupsAndKeepTheFocus) {
    auto form = open(11, u"<chart caption='k'/>"_qs);
    // Cleared so that the key strokes count as the user's choices.
    form->bInternalCall = false;
    form->show();
    form->window()->activateWindow();
    // Qt reports no focus widget while no window of the application is active, so the test cannot
    // go on before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->window()));
    form->cbChartType->setFocus();
    const int group = form->cbChartType->listIndex();
    // The two steps down below need two more groups after the current one.
    ASSERT_LT(group + 2, form->cbChartType->count());
    // The focus may sit on a widget inside the box, so a descendant counts as the box too.
    const auto focusInBox = [&form] {
        QWidget* focused = QApplication::focusWidget();
        return focused && (focused == form->cbChartType || form->cbChartType->isAncestorOf(focused));
    };
    for (int step = 1; step <= 2; ++step) {
        // The key goes to whatever has the focus, not to the box by name. If the first step lost
        // the focus, the second would miss the box and the index would be wrong.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(form->cbChartType->listIndex(), group + step) << step;
        EXPECT_TRUE(focusInBox()) << step;
        EXPECT_EQ(form->ChartThumbsList->currentRow(), 0) << step;
        // A step does the full group change: the first thumbnail is selected and its type is
        // already in the preview.
        EXPECT_EQ(form->VurloCharts1()->chartType(), ChartCatalogue::thumbnails(group + step).at(0).type) << step;
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    // Two steps down and one up leave the box one group further than at the start.
    EXPECT_EQ(form->cbChartType->listIndex(), group + 1);
    EXPECT_TRUE(focusInBox());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->ChartThumbsList);
}

// Presses the five real shortcuts, then the same keys with too few or too many modifiers. The
// preview, the clipboard, the window and the message boxes show which ones were taken.
TEST_F(frmChartBuilderTest, ShortcutKeysNeedTheirExactModifiers) {
    auto form = open(11, u"<chart caption='k'/>"_qs);
    form->show();
    FormWindow* window = form->window();
    window->activateWindow();
    // The window sees the key before the focused control does.
    form->cbChartType->setFocus();
    const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    // One answer for each of the five shortcuts below. A near miss that opened a box would find no
    // answer left and fail the test.
    answer({Answer::OK, Answer::OK, Answer::OK, Answer::OK, Answer::OK});
    QTest::keyClick(form->cbChartType, Qt::Key_X, ctrlShift);
    EXPECT_EQ(TestServices::clipboard().text(), form->VurloCharts1()->chartXML());
    QTest::keyClick(form->cbChartType, Qt::Key_C, ctrlShift);
    EXPECT_FALSE(TestServices::clipboard().image().isNull());
    // Copying the image replaces the clipboard's contents, so the XML from the shortcut before is
    // gone.
    EXPECT_TRUE(TestServices::clipboard().text().isEmpty());
    QTest::keyClick(form->cbChartType, Qt::Key_I, ctrlShift);
    EXPECT_TRUE(form->VurloCharts1()->debugMode());
    // The same keys a second time switch debug mode off again, with a message of its own.
    QTest::keyClick(form->cbChartType, Qt::Key_I, ctrlShift);
    EXPECT_FALSE(form->VurloCharts1()->debugMode());
    QTest::keyClick(form->cbChartType, Qt::Key_F1, ctrlShift);
    // Near misses do nothing, and the combo box still gets its ordinary keys.
    QTest::keyClick(form->cbChartType, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(form->cbChartType, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(form->cbChartType, Qt::Key_I, ctrlShift | Qt::AltModifier);
    QTest::keyClick(form->cbChartType, Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(form->cbChartType, Qt::Key_Escape);
    EXPECT_FALSE(form->VurloCharts1()->debugMode());
    EXPECT_TRUE(window->isVisible());
    const int group = form->cbChartType->listIndex();
    QTest::keyClick(form->cbChartType, Qt::Key_Down);
    EXPECT_EQ(form->cbChartType->listIndex(), group + 1);

    // An assertion that stops the test, as the lines below index into the list.
    ASSERT_EQ(messages().size(), 5);
    EXPECT_EQ(messages()[0].text, u"Chart XML data has been copied to clipboard."_qs);
    EXPECT_EQ(messages()[1].text, u"Chart image copied to clipboard.\r\nYou may now paste it in an Image Editing "
                                  u"Application like Microsoft Paint."_qs);
    EXPECT_EQ(messages()[2].text, u"Chart is now running in debug mode.\r\nTo disable debug mode, press Ctrl+Shift+I "
                                  u"again."_qs);
    EXPECT_EQ(messages()[3].text, u"Chart is now running in normal mode."_qs);
    // The first four boxes share title and icon; the list of shortcuts has a title of its own.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(messages()[i].title, u"vurlo"_qs);
        EXPECT_EQ(messages()[i].icon, MessageService::Icon::Information);
    }
    EXPECT_EQ(messages()[4].title, u"Shortcut Keys"_qs);
    EXPECT_EQ(messages()[4].text, u"During chart creation: \r\n\r\nCTRL+SHIFT+I:\tToggle chart's debug mode.\r\n"
                                  u"CTRL+SHIFT+C:\tCopy chart's image to clipboard.\r\nCTRL+SHIFT+X:\tCopy chart's XML "
                                  u"data to clipboard.\r\n"_qs);
    form->unload();
}

// Alt+F4 takes the same way as Cancel. Answering No keeps the window loaded and the result
// untouched; Yes unloads it and records the cancellation.
TEST_F(frmChartBuilderTest, AltF4AsksTheCancelQuestion) {
    auto form = open(11, u"<chart/>"_qs);
    form->show();
    form->window()->activateWindow();
    // Set to a known value, so that the change after the second key press is the window's doing.
    WizardModule::results().WizardCancelled = false;
    answer({Answer::No, Answer::Yes});
    QTest::keyClick(form->window(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(form->isLoaded());
    EXPECT_FALSE(WizardModule::results().WizardCancelled);
    QTest::keyClick(form->window(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(form->isLoaded());
    EXPECT_TRUE(WizardModule::results().WizardCancelled);
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[1].text, u"Are you sure you want to cancel?"_qs);
}

} // namespace

namespace {

// Adds a theme file to the library folder, so that the theme box has an entry between its two
// fixed ones.
class ThemeBoxTest : public frmChartBuilderTest {
protected:
    void SetUp() override {
        frmChartBuilderTest::SetUp();
        // Written before any window loads, because the load routine lists the theme files. If
        // writing fails, GoogleTest skips the test's body.
        ASSERT_TRUE(writeSeaTheme());
    }
    void TearDown() override {
        frmChartBuilderTest::TearDown();
        // Sets the application paths up again as the last step, once the base class has finished
        // its own cleaning up.
        mReg_Handler::InitAppPaths();
    }
    static QStringList items(const ComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts.append(box.itemText(i));
        return texts;
    }
};

TEST_F(ThemeBoxTest, APickedThemeReachesThePreviewInOneDrawing) {
    auto form = open(11, u"<chart caption='x'><set value='1' color='123456'/></chart>"_qs);
    // This order gives the indexes used below: 0 is Default and 1 is Sea.
    EXPECT_EQ(items(*form->PreDefineTheme_CB), (QStringList{u"Default"_qs, u"Sea"_qs, u"Custom"_qs}));
    form->bInternalCall = false;
    // Connected after the opening, so it counts just the drawings the choice causes. A theme sets
    // several attributes, and they must arrive together in one drawing.
    QSignalSpy drawn(form->previewWidget(), &ChartPreviewWidget::rendered);
    form->PreDefineTheme_CB->setCurrentIndex(1);
    EXPECT_EQ(drawn.count(), 1);
    const QString xml = form->VurloCharts1()->chartXML();
    EXPECT_EQ(rootAttribute(xml, u"bgcolor"), u"AA0000"_qs);
    EXPECT_EQ(rootAttribute(xml, u"themename"), u"Sea"_qs);
    EXPECT_EQ(form->session().themeName(), u"Sea"_qs);

    form->PreDefineTheme_CB->setCurrentIndex(0);
    EXPECT_EQ(rootAttribute(form->VurloCharts1()->chartXML(), u"bgcolor"), u"<none>"_qs);
}

TEST_F(ThemeBoxTest, AThemeFileThatDoesNotParseGetsOneBoxAndNoItem) {
    const QString broken = Paths::libraryFolder() + u"/Themes/zz.xml"_qs;
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The element is left open, so the file cannot be parsed.
    file.write("<theme name='Broken'>");
    file.close();
    // A single answer, so a second box for the same file would fail the test.
    answer({Answer::OK});
    // The load routine alone reads the themes, so no chart is opened here.
    auto form = std::make_unique<frmChartBuilder>();
    form->Form_Load1();
    // The broken file adds no entry, and the good theme is still listed.
    EXPECT_EQ(items(*form->PreDefineTheme_CB), (QStringList{u"Default"_qs, u"Sea"_qs, u"Custom"_qs}));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0].text, u"Unable to load theme file: \n"_qs + QFileInfo(broken).absoluteFilePath());
    EXPECT_EQ(messages()[0].icon, MessageService::Icon::Critical);
    EXPECT_EQ(messages()[0].title, u"vurlo"_qs);
}

TEST_F(ThemeBoxTest, AStoredThemeTheBoxDoesNotListOpensAsCustomWithEverythingLoaded) {
    // The stored name is in no entry of the box, and "extra" is an attribute that has to survive
    // the loading without a theme behind it.
    auto form = open(11, u"<chart><PP_Internal><chart themename='Removed' extra='1' animation='0'/>"
                         "</PP_Internal></chart>"_qs);
    form->LoadCustomAttributes();
    EXPECT_EQ(form->PreDefineTheme_CB->currentText(), u"Custom"_qs);
    EXPECT_EQ(form->session().customAttributes()->value(u"extra"_qs), u"1"_qs);
    // The name is replaced as well: the session holds "Custom", matching the box, and not the
    // stored "Removed".
    EXPECT_EQ(form->session().customAttributes()->value(u"themename"_qs), u"Custom"_qs);
    // The record's animation value goes to the presentation box, the reverse of what the private
    // record test checks.
    EXPECT_EQ(form->chkAnimatePresentation->value(), 0);
}

} // namespace
