# Model Description
North Sea cod 1963-2015, ages 1-6+, WGNSSK 2016 data
# Parameter Input File
ns_cod.pin
# Input Data File
ns_cod.dat
