#pragma once
// The helper of mUtils that looks at controls.

#include <QList>

class QWidget;

namespace mUtils {

/// True when at least one control has its own Enabled flag set (a disabled parent does not count).
/// An empty list gives false. A null member throws vb::Error 91 for the caller's step handler.
bool AnyControlEnabled(const QList<QWidget*>& controls);

} // namespace mUtils
