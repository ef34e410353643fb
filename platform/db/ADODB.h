// The ADO components in one include: connection, dataset and its parameters.
#pragma once

#include "ADOConnection.h"
#include "ADODataSet.h"
#include "DB.h"
#include "Parameters.h"
#include "RegisterDbClasses.h"
