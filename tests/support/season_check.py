#!/usr/bin/env python3
"""Sums a played season from the league's files with the independent dBASE reader python3-dbfread.

Usage: season_check.py LEAGUE_DIR WEEKS

Reads each week's archived statistics "PNXPLAY.<w>" (its points as scored) and the play file's
lineups, and prints:
  records N     the play file's records that dbfread returns
  expected N    the records a season should hold: each week, every player on a franchise and
                every player of the week's statistics, once
  points F P    for every franchise F, the starting points of weeks 1 to WEEKS taken from the
                statistics files
Exits 3 when dbfread is missing.
"""
import os
import sys

try:
    import dbfread
except ImportError:
    sys.path.append('/usr/lib/python3/dist-packages')
    try:
        import dbfread
    except ImportError:
        print('season_check: python3-dbfread is not installed', file=sys.stderr)
        sys.exit(3)


def table(path):
    return dbfread.DBF(path, load=True, char_decode_errors='strict')


def main():
    league, weeks = sys.argv[1], int(sys.argv[2])
    plays = table(os.path.join(league, 'PLAYFILE.DAT'))
    # Play file fields: A001 name, A003 franchise, A004 lineup status, A005 week, A006 position.
    rostered = {}
    starters = {}
    records = 0
    for r in plays:
        records += 1
        week = int(r['A005'])
        player = (r['A001'].rstrip(), int(r['A006']))
        franchise = r['A003'].strip()
        if franchise:
            rostered.setdefault(week, set()).add(player)
            if r['A004'].strip() == '1':
                starters.setdefault(week, []).append((int(franchise), player))
    expected = 0
    points = {}
    for week in range(1, weeks + 1):
        stats = table(os.path.join(league, 'PNXPLAY.%d' % week))
        # Week-play fields: A002 name, A033..A060 the 28 points, A065 position number.
        scored = {}
        for r in stats:
            player = (r['A002'].rstrip(), int(r['A065']))
            scored[player] = sum(int(round(float(r['A%03d' % f] or 0))) for f in range(33, 61))
        expected += len(rostered.get(week, set()) | set(scored))
        for franchise, player in starters.get(week, []):
            points[franchise] = points.get(franchise, 0) + scored.get(player, 0)
    print('records', records)
    print('expected', expected)
    for franchise in sorted(points):
        print('points', franchise, points[franchise])


main()
