#pragma once

#include <QLoggingCategory>

// The core's logging categories. Failures the user is not told about (the
// Favorites mirror, the settings file, the old data file) leave a warning
// here, with the path and the system's reason; QT_LOGGING_RULES or
// QLoggingCategory::setFilterRules quiet them.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
