North Sea cod   # the description
ns_cod.pin
ns_cod.dat
