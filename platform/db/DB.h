// The data-access layer in one include: datasets, fields, data sources and links.
#pragma once

#include "DataSet.h"
#include "DataSource.h"
#include "DbCommon.h"
#include "EditMask.h"
#include "Field.h"
