#!/usr/bin/python3
# Writes an xBase table with Debian's python3-dbf, a writer independent of the reader under test.
# Usage: dbf_table_writer.py PATH KIND SPEC < rows
#   KIND is db3 (dBase III) or vfp (Visual FoxPro); SPEC is python3-dbf's field list
#   ("PLUCODE C(15); PRICE N(10,2); QTY I"). Each input line is a record: a mark ("*" deleted,
#   anything else not), then one value a field, separated by tabs. C fields take the text as it
#   stands; N, F, B and Y fields a decimal number; I fields an integer.
import sys

import dbf

path, kind, spec = sys.argv[1:4]
types = [field.split()[1][0].upper() for field in spec.split(';') if field.strip()]
table = dbf.Table(path, spec, dbf_type=kind)
table.open(dbf.READ_WRITE)
for line in sys.stdin:
    mark, *texts = line.rstrip('\n').split('\t')
    values = []
    for kind_of, text in zip(types, texts):
        if kind_of in 'NFBY':
            values.append(float(text))
        elif kind_of == 'I':
            values.append(int(text))
        else:
            values.append(text)
    table.append(tuple(values))
    if mark == '*':
        dbf.delete(table[-1])
table.close()
