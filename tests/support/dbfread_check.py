#!/usr/bin/env python3
"""Dumps data files as the independent dBASE reader python3-dbfread sees them.

Usage: dbfread_check.py FILE...

For each file prints its name, the header figures, one line per declared field and one JSON line
per record that the reader returns (records whose flag is neither blank nor "*" are skipped by it;
"*" records are counted as deleted). Exits 1 when the reader rejects a file, 3 when dbfread is
missing.
"""
import json
import sys

try:
    import dbfread
except ImportError:
    # A python3 of its own (pyenv, venv) does not see Debian's packages.
    sys.path.append('/usr/lib/python3/dist-packages')
    try:
        import dbfread
    except ImportError:
        print('dbfread_check: python3-dbfread is not installed', file=sys.stderr)
        sys.exit(3)


def dump(path):
    table = dbfread.DBF(path, load=True, char_decode_errors='strict')
    h = table.header
    print('file', path)
    print('version 0x%02x' % h.dbversion)
    print('date %d %d %d' % (h.year, h.month, h.day))
    print('numrecords', h.numrecords)
    print('headerlen', h.headerlen)
    print('recordlen', h.recordlen)
    print('language_driver 0x%02x encoding %s' % (h.language_driver, table.encoding))
    for f in table.fields:
        print('field', f.name, f.type, f.length)
    for r in table.records:
        print('record', json.dumps(list(r.values())))
    print('deleted', len(table.deleted))


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    status = 0
    for p in paths:
        try:
            dump(p)
        except Exception as e:  # the reader's own complaint is the finding
            print('dbfread_check: %s: %s: %s' % (p, type(e).__name__, e), file=sys.stderr)
            status = 1
    return status


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
