#pragma once
// Module state that ties one wizard run together, once per process (on the thread that owns the
// application): the result block that Finish and Cancel fill and ShowWizard reads, the reference
// to the running wizard window, the shared chart element reference, the host's last theme
// settings, and the injection points that tests and the host program replace (the grid, the
// chart defaults).
//
//   ChartBuilder ──ShowWizard──> WizardForm (frmChartBuilder) ──owns──> preview, grid, dictionaries
//        ^                              │ Finish / Cancel
//        └────── reads ── ResultBlock <─┘

#include "platform/vb/OrderedDict.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>

class frmChartBuilder;
class IWizardGrid;
class QWidget;

namespace WizardModule {

struct ResultBlock {
    int16_t ResultChartType = 0;
    QString ResultChartXML;
    QString ResultChartFullName;
    QImage ResultChartImage; ///< never filled
    bool WizardCancelled = false;
};

/// The result block; never reset by a run.
ResultBlock& results();

/// The running wizard window; empty between runs. A view of the window the module owns.
QPointer<frmChartBuilder>& WizardForm();

/// The wizard window of the process, made on first use; the module is its one owner.
frmChartBuilder& ensureWizardForm();
/// Unloads the wizard window, destroys it at once (its token goes with it) and empties WizardForm;
/// the remains of a window retired before go first.
void destroyWizardForm();
/// Ends the run of the wizard window at once (unloaded, its token dropped, WizardForm empty) and
/// frees it, and `window` with it, at the next turn of the event loop or at the next call that makes
/// or destroys a wizard window, whichever comes first: the host has the result without waiting for
/// the window's grid, preview and chart to be taken apart.
void retireWizardForm(QWidget* window);
/// Frees a retired wizard window now; nothing when there is none.
void releaseRetiredForm();
/// For the time after the application has ended, when no window may be taken apart: drops the
/// wizard window and a retired one without destroying them (they stay until the process ends) and
/// empties WizardForm.
void abandonWizardForms();

/// The wizard window's chart element, published at the end of every preview update.
vb::AttributeDictionaryPtr& ChartElementRef();

/// The theme settings the host's add-in last returned non-empty; nothing clears it.
vb::AttributeDictionaryPtr& PowerPointThemeSettings();

/// Makes the data grid of a new wizard window; the grid widget when no other is installed.
using GridFactory = std::function<IWizardGrid*(QWidget* parent)>;
IWizardGrid* makeGrid(QWidget* parent);
void setGridFactory(GridFactory factory);

/// The default chart attributes of a chart name (what the chart type supports); nothing when the
/// chart type's defaults cannot be had. ChartBuilder installs the reader of the chart defaults files
/// (cDataModel::chartDefaults); without a provider every chart type has no defaults.
using DefaultsProvider = std::function<vb::AttributeDictionaryPtr(const QString& chartName)>;
vb::AttributeDictionaryPtr chartDefaults(const QString& chartName);
void setDefaultsProvider(DefaultsProvider provider);

/// The thread id of the calling thread.
int32_t currentThreadId();

/// Back to the state of a fresh process (tests).
void reset();

} // namespace WizardModule
