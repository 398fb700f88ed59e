// The chart defaults files in the library's configs folder. Input fields: the file's bytes, then a
// chart name (column2d when empty). The file is written under the name the catalogue spells and
// read as the wizard reads it. A name outside the catalogue reads nothing; the read gives the same
// set for the name in any ASCII case; a file without a chart header gives an empty set, never a
// failure; stored keys are lower case and values hold no double quote.

#include "FuzzInput.h"
#include "datamodel/cDataModel.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"
#include "platform/vb/Text.h"
#include "wizard/ChartCatalogue.h"

#include <QDir>
#include <QFile>

using FuzzInput::shown;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto [bytes, rest] = FuzzInput::fileAndText(data, size);
    const QString name = rest.isEmpty() ? QStringLiteral("column2d") : rest;

    const int type = ChartCatalogue::chartNumberByName(vb::LCaseAscii(name));
    // Only the file of a catalogue name is ever read, and this input writes it, so the files of
    // earlier inputs answer for nothing.
    static const QString folder = Paths::join(Paths::sharedDataFolder(), QStringLiteral("configs"));
    static const bool made = QDir().mkpath(folder);
    Q_UNUSED(made);
    if (type != 0) {
        QFile file(Paths::join(folder, ChartCatalogue::chartNameByNumber(type) + QStringLiteral(".cfg")));
        if (!file.open(QIODevice::WriteOnly))
            FuzzInput::fail("the defaults file can be written", {file.fileName()});
        file.write(bytes);
    }

    cDataModel model;
    model.SetDefaultChartParameters(name);
    if (vb::Trim(name).isEmpty()) {
        if (model.oChartTagAttributes)
            FuzzInput::fail("a blank name reads nothing", {name});
        return 0;
    }
    if (!model.oChartTagAttributes || model.oChartTagAttributes->count() != 1 ||
        !model.oChartTagAttributes->contains(name))
        FuzzInput::fail("the set is stored under the name as passed", {name});
    const vb::AttributeDictionaryPtr set = model.oChartTagAttributes->value(name);
    if (type == 0) {
        if (set)
            FuzzInput::fail("a name outside the catalogue reads no file", {name, shown(set)});
        return 0;
    }

    const QString text = IniFile::decodeFileText(bytes);
    const vb::AttributeDictionaryPtr again = cDataModel::chartDefaults(vb::UCaseAscii(name));
    if (bool(set) != bool(again) || (set && *set != *again))
        FuzzInput::fail("the name's case does not matter", {text, name, shown(set), shown(again)});

    bool hasHeader = false;
    for (const QString& line : QString(text).replace(u'\r', u'\n').split(u'\n'))
        hasHeader = hasHeader || vb::Trim(line).toLower() == u"[chart]";
    if (!hasHeader && (!set || set->count() != 0))
        FuzzInput::fail("a file without a chart section gives an empty set", {text, shown(set)});
    if (!set)
        return 0;
    for (const auto& [key, value] : *set) {
        if (key != key.toLower() || value.contains(u'"'))
            FuzzInput::fail("keys are lower case and values hold no double quote", {text, key, value});
    }
    return 0;
}
