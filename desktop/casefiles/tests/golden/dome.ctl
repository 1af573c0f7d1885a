# Model Description
Dome-shaped fishery curve
# Parameter Input File
dome.pin
# Input Data File
dome.dat
