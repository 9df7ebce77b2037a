/*
 * Defines the two logging categories under the names that filter rules match.
 */
#include "platform/logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "quillbox.platform")
Q_LOGGING_CATEGORY(lcStore, "quillbox.store")
