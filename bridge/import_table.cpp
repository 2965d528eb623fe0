#include "bridge/panels.h"

// The host writes its panel table into entry 1 before it calls any gauge.
GAUGESIMPORT ImportTable = {
    {IMPORT_PANELS_ID, nullptr},
    {0, nullptr},
};
