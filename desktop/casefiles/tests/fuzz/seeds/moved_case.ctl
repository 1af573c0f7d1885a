# Model Description
A case moved from Windows
# Parameter Input File
C:\Cases\Cod\ns_cod.pin
# Input Data File
/home/someone/gone/ns_cod.dat
