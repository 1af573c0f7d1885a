// The estimation framework that model code includes.
#pragma once

#include <fstream>
#include <iomanip>
#include <iostream>

#include "ad_comm.h"
#include "adstring.h"
#include "dvar_containers.h"
#include "dvariable.h"
#include "function_minimizer.h"
#include "fw_containers.h"
#include "model_items.h"
#include "operations.h"

using std::cerr;
using std::cin;
using std::cout;
using std::endl;
using std::ifstream;
using std::ofstream;
using std::setprecision;
using std::setw;
