// Makes the data-access classes known to form resources by their class names.
#pragma once

void RegisterDbClasses();
