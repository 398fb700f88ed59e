// The chart attribute model over small XML fixtures: the root rewrite, the private record, the
// wizard's own attributes, removal, Finish's animation stamp, the rebuild's kept elements and the
// bound attribute set.

#include "wizard/ChartAttributeModel.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace ChartAttributeModel;

namespace {

// Builds a dictionary from name and value pairs in the order given. The expected texts below
// depend on that order, as new attributes are appended to the root in it.
vb::AttributeDictionaryPtr dict(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries) {
    auto d = vb::makeAttributeDictionary();
    for (const auto& [k, v] : entries)
        d->set(QString::fromUtf16(k), QString::fromUtf16(v));
    return d;
}

// Flattens the optional result to text for comparison. The placeholder equals no expected XML, so
// a missing document shows up as a readable mismatch. chart is dereferenced and must not be null,
// while custom may be.
QString apply(const QString& source, const vb::AttributeDictionaryPtr& chart, const vb::AttributeDictionaryPtr& custom) {
    const auto doc = applyChartElement(source, *chart, custom);
    return doc ? doc->text() : QStringLiteral("<no document>");
}

TEST(ChartAttributeModel, RootNamesGoLowerCaseAndDictionaryEntriesOverwriteInPlace) {
    const QString out = apply(QStringLiteral("<chart Caption='Sales' showValues='0'><set value='1'/></chart>"),
                              dict({{u"caption", u"Revenue"}, {u"animation", u"1"}}), nullptr);
    // caption keeps its first place with the new value, animation is new and goes last, and
    // showValues only changes case. Without custom attributes the private record is still created,
    // with an empty chart element, after the data.
    EXPECT_EQ(out, QStringLiteral("<chart caption=\"Revenue\" showvalues=\"0\" animation=\"1\"><set value=\"1\"/>"
                                  "<PP_Internal><chart/></PP_Internal></chart>"));
}

// The host's namespace declarations and prefixed names keep theirs, letter case and place: a
// prefix lower-cased or a declaration left out would leave the host's elements unbound.
TEST(ChartAttributeModel, NamespaceNamesOnTheRootKeepTheirs) {
    // Only the unprefixed xAxisName is lower-cased; the new caption follows the names that were
    // there.
    const QString out =
        apply(QStringLiteral("<chart xmlns:H='urn:h' H:Owner='app' xmlns='urn:d' xAxisName='x'><H:meta/></chart>"),
              dict({{u"caption", u"c"}}), nullptr);
    EXPECT_EQ(out, QStringLiteral("<chart xmlns:H=\"urn:h\" H:Owner=\"app\" xmlns=\"urn:d\" xaxisname=\"x\" "
                                  "caption=\"c\"><H:meta/><PP_Internal><chart/></PP_Internal></chart>"));
}

TEST(ChartAttributeModel, PrivateRecordCarriesEveryCustomAttributeAndRootAllButAnimation) {
    // Animation goes to the record alone, there in lower case; the other two go to both places,
    // with myAttr turned into myattr. The record's own old='1' stays and comes first.
    const auto custom = dict({{u"Animation", u"0"}, {u"themename", u"Default"}, {u"myAttr", u"x"}});
    const QString out = apply(QStringLiteral("<chart><pp_internal><chart old='1'/></pp_internal></chart>"),
                              vb::makeAttributeDictionary(), custom);
    // The existing record (any case) is reused, never a second one appended.
    EXPECT_EQ(out, QStringLiteral("<chart themename=\"Default\" myattr=\"x\"><pp_internal>"
                                  "<chart old=\"1\" animation=\"0\" themename=\"Default\" myattr=\"x\"/>"
                                  "</pp_internal></chart>"));
}

TEST(ChartAttributeModel, UnparsableOrForeignRootGivesNoDocument) {
    // Among these are a tag left open, a root of another name and two roots in one text.
    for (const QString& source : {QStringLiteral("<chart caption='a'"), QStringLiteral(""),
                                  QStringLiteral("<graph/>"), QStringLiteral("<chart/><chart/>")}) {
        EXPECT_FALSE(applyChartElement(source, *dict({{u"a", u"1"}}), nullptr).has_value()) << source.toStdString();
    }
}

TEST(ChartAttributeModel, WizardAttributesFollowTypeAndBoxes) {
    struct Case {
        int type;
        bool altTicked;
        const char16_t* stack;
        bool altExpected;
    };
    // The stack value is 1 for types 59, 60 and 63 and 0 for the rest. The alternate colour needs
    // both a ticked box and a fitting type: 21 and 35 get it when ticked, 11 and 63 do not, nor
    // does 21 unticked.
    for (const Case& c : {Case{59, false, u"1", false}, Case{63, true, u"1", false}, Case{60, false, u"1", false},
                          Case{11, true, u"0", false}, Case{58, false, u"0", false}, Case{21, true, u"0", true},
                          Case{35, true, u"0", true}, Case{21, false, u"0", false}}) {
        vb::AttributeDictionary chart;
        mergeWizardAttributes(chart, dict({{u"Animation", u"0"}, {u"ThemeName", u"Ocean"}}),
                              WizardSettings{c.type, c.altTicked, 1});
        EXPECT_EQ(chart.value(QStringLiteral("stack100percent")), QString::fromUtf16(c.stack)) << c.type;
        EXPECT_EQ(chart.contains(QStringLiteral("showalternatehgridcolor")), c.altExpected) << c.type;
        // The Preview box wins over the custom "animation"; other custom keys arrive lower-cased.
        EXPECT_EQ(chart.value(QStringLiteral("animation")), QStringLiteral("1"));
        EXPECT_EQ(chart.value(QStringLiteral("themename")), QStringLiteral("Ocean"));
    }
}

TEST(ChartAttributeModel, RemoveAttributeFromXml) {
    // The attribute stands on the root in mixed case with 4 and in the private record in lower
    // case with 2, so the checks can tell which copy went.
    const QString xml = QStringLiteral("<chart NumVDivLines='4' caption='c'><PP_Internal><chart numvdivlines='2'/>"
                                       "</PP_Internal></chart>");
    // With false only the root's copy goes and the record keeps its 2; with true, below, both go.
    // The name is matched whatever its case.
    EXPECT_EQ(removeAttributeFromXml(xml, QStringLiteral("numVDivLines"), false),
              QStringLiteral("<chart caption=\"c\"><PP_Internal><chart numvdivlines=\"2\"/></PP_Internal></chart>"));
    EXPECT_EQ(removeAttributeFromXml(xml, QStringLiteral("NUMVDIVLINES"), true),
              QStringLiteral("<chart caption=\"c\"><PP_Internal><chart/></PP_Internal></chart>"));
    // An absent name removes nothing, yet the text is still written anew: quotes turn double,
    // while NumVDivLines keeps its case, unlike in applyChartElement.
    EXPECT_EQ(removeAttributeFromXml(xml, QStringLiteral("absent"), true),
              QStringLiteral("<chart NumVDivLines=\"4\" caption=\"c\"><PP_Internal><chart numvdivlines=\"2\"/>"
                             "</PP_Internal></chart>"));
    EXPECT_EQ(removeAttributeFromXml(QStringLiteral("<chart"), QStringLiteral("a"), false), QString());
}

TEST(ChartAttributeModel, FinishStampsAnimationUnderItsOwnSpelling) {
    // The attribute is found ignoring case and keeps its name and place, so no second animation
    // appears beside ANIMation. When there is none, a lower-case one is appended.
    EXPECT_EQ(finishXml(QStringLiteral("<chart ANIMation='1' a='b'/>"), false),
              QStringLiteral("<chart ANIMation=\"0\" a=\"b\"/>"));
    EXPECT_EQ(finishXml(QStringLiteral("<chart a='b'/>"), true), QStringLiteral("<chart a=\"b\" animation=\"1\"/>"));
    // Not a chart root: written back untouched by the stamp.
    EXPECT_EQ(finishXml(QStringLiteral("<graph/>"), true), QStringLiteral("<graph/>"));
    // Does not parse: stored as it is.
    EXPECT_EQ(finishXml(QStringLiteral("<chart a='1'>"), true), QStringLiteral("<chart a='1'>"));
}

TEST(ChartAttributeModel, ExchangeImportsRootAttributesThenOverlaysDefaults) {
    const auto defaults = dict({{u"bgcolor", u"FFFFFF"}, {u"caption", u""}, {u"yaxisname", u"Y"},
                                {u"showvalues", u"1"}});
    vb::AttributeDictionary chart;
    // Held before the import and different from the root's 000000, so it shows that the import
    // does not overwrite.
    chart.set(QStringLiteral("bgcolor"), QStringLiteral("ffffff"));
    chart.set(QStringLiteral("notlisted"), QStringLiteral("z"));
    const auto bound = exchangeAttributes(
        defaults, chart, QStringLiteral("<chart Caption='Sales' pyaxisname='P' showValues='0' bgcolor='000000'/>"));
    // Imported in document order without overwriting what the chart element already held.
    EXPECT_EQ(chart.keys(), (QStringList{u"bgcolor"_qs, u"notlisted"_qs, u"caption"_qs, u"pyaxisname"_qs,
                                         u"showvalues"_qs}));
    EXPECT_EQ(chart.value(u"bgcolor"_qs), u"ffffff"_qs);
    ASSERT_TRUE(bound);
    // Equal ignoring case keeps the default's spelling; a listed default missing from the element stays.
    EXPECT_EQ(bound->keys(), defaults->keys());
    EXPECT_EQ(bound->value(u"bgcolor"_qs), u"FFFFFF"_qs);
    EXPECT_EQ(bound->value(u"caption"_qs), u"Sales"_qs);
    EXPECT_EQ(bound->value(u"yaxisname"_qs), u"Y"_qs);
    EXPECT_EQ(bound->value(u"showvalues"_qs), u"0"_qs);
    // The bound set takes its keys from the defaults alone, so notlisted stays only in chart.
    EXPECT_FALSE(bound->contains(u"notlisted"_qs));
    // The primary axis name imports as itself and adds no empty "yaxisname".
    EXPECT_FALSE(chart.contains(u"yaxisname"_qs));
}

TEST(ChartAttributeModel, ExchangeWithNothingToOverlayPassesDefaultsThrough) {
    const auto defaults = dict({{u"caption", u"x"}});
    vb::AttributeDictionary chart;
    // Neither a root without attributes nor text that does not parse adds anything to chart, so
    // nothing is laid over the defaults.
    EXPECT_EQ(exchangeAttributes(defaults, chart, QStringLiteral("<chart/>")), defaults);
    EXPECT_EQ(exchangeAttributes(defaults, chart, QStringLiteral("not xml")), defaults);
    EXPECT_TRUE(chart.isEmpty());
}

TEST(ChartAttributeModel, FreeTextAttributesAndKeys) {
    EXPECT_EQ(attributeKey(QStringLiteral("  NumberPrefix ")), QStringLiteral("numberprefix"));
    // Spaces are trimmed but a tab is not: it stays part of the key.
    EXPECT_EQ(attributeKey(QStringLiteral("\tCaption")), QStringLiteral("\tcaption"));
    for (const char* name : {"caption", "subcaption", "xaxisname", "yaxisname", "legendcaption", "label", "tooltext",
                             "seriesname", "displayvalue", "numberprefix", "numbersuffix", "defaultnumberscale",
                             "syaxisname", "sumlabel"})
        EXPECT_TRUE(isFreeTextAttribute(QString::fromLatin1(name))) << name;
    // The primary axis name does not count as free text, though yaxisname and syaxisname do.
    EXPECT_FALSE(isFreeTextAttribute(QStringLiteral("pyaxisname")));
    // The check is case-sensitive, so a name has to be lower-cased first, as attributeKey does.
    EXPECT_FALSE(isFreeTextAttribute(QStringLiteral("Caption")));
}

} // namespace
