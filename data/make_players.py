#!/usr/bin/env python3
"""Writes players.txt, the sample player file: fictional players for the 28 teams of teams.txt.

Names combine common first names and surnames at random (fixed seed, so the output is stable).
The surnames are common ones that the regulars of the 1994 major leagues did not bear, and the
pairs in EXCLUDED, which name a real ball player or another well-known person, are never made. Each team gets a
25-man roster (ten pitchers, two at every infield position and at catcher, five outfielders) and
American League teams a designated hitter besides. Values are auction dollars: a regular or a
rotation starter is worth 5-35, a reserve 1-4.

Run from anywhere: python3 data/make_players.py (rewrites data/players.txt beside it).
"""
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

FIRST_NAMES = """
Adam Alan Andrew Arthur Barry Ben Bill Brad Brent Brian Bruce Carl Carlos Chad Charles Chris
Clay Colin Craig Curtis Dale Dan Darren Dean Dennis Derek Don Doug Drew Dwayne Earl Eddie Eric
Frank Gary Gene Glenn Gordon Grant Greg Hal Henry Jack Jason Jay Jeff Jerry Jim Joe Joel John
Jose Juan Keith Ken Kevin Kirk Kyle Larry Lee Luis Manny Mark Matt Miguel Mike Neil Nick Pat
Paul Pedro Pete Phil Rafael Ramon Ray Rick Rob Roger Ron Ruben Russ Ryan Sam Scott Sean Shane
Steve Terry Tim Todd Tom Tony Travis Troy Vince Wade Walt Wayne Will
""".split()

SURNAMES = """
ABERNATHY ACKERMAN ALDRIDGE ASHFORD ATWOOD BARLOW BARTON BISHOP BLAKELY BOWMAN BRADFORD
BRENNAN BRIGGS BURNETT CALDWELL CARVER CHANDLER CHAPMAN COCHRAN CONWAY CORBETT CRAWLEY DALTON
DOYLE DRAKE DUNLAP ELLISON EMERSON FARLEY FENWICK FOWLER GARRETT GIBBONS GRIFFITH HADLEY
HALVERSON HARRINGTON HASTINGS HOLLAND HOLT HOPKINS HORTON HUDDLESTON KEATING KELLER LAMBERT
LAWSON LOCKWOOD MANNING MARLOWE MAXWELL MCALLISTER MEADOWS MERRITT MONROE NASH NORTON OAKLEY
PARSONS PEARSON PERKINS POTTER PRESCOTT RAMSEY RIDDLE SAWYER SHELTON SHERMAN SLATER SPENCER
STAFFORD STEELE STRATTON SUMMERS SUTHERLAND SWANSON TALBOT TATE THORNTON TOWNSEND TYLER VANCE
WADSWORTH WALSH WARDLOW WARNER WHEELER WHITMAN WILDER WINSLOW WOLFE WYATT YATES YORK
""".split()

# Pairs that name a real ball player (of 1994 or earlier), a manager or another famous person.
EXCLUDED = {
    ("BOWMAN", "Scott"), ("CHAPMAN", "Ben"), ("CONWAY", "Tim"), ("DALTON", "Tim"),
    ("DOYLE", "Arthur"), ("DRAKE", "Sam"), ("GARRETT", "Wayne"), ("GIBBONS", "John"),
    ("HOLT", "Jim"), ("HORTON", "Tony"), ("KEATING", "Paul"), ("LAMBERT", "Jack"),
    ("MANNING", "Pat"), ("MANNING", "Rick"), ("MONROE", "Larry"), ("NASH", "John"),
    ("NASH", "Steve"), ("NORTON", "Ken"), ("PARSONS", "Jim"), ("PERKINS", "Carl"),
    ("PERKINS", "Tony"), ("POTTER", "Mike"), ("RAMSEY", "Mike"), ("SAWYER", "Tom"),
    ("SHERMAN", "Bill"), ("SPENCER", "Jim"), ("TOWNSEND", "Pete"), ("WALSH", "Bill"),
    ("WALSH", "Joe"), ("WHEELER", "John"), ("WILDER", "Gene"), ("WOLFE", "Tom"),
    ("YATES", "Mike"),
    ("CHAPMAN", "Mark"), ("ELLISON", "Larry"), ("KEATING", "Charles"), ("MONROE", "Earl"),
    ("PRESCOTT", "John"), ("SHELTON", "Ron"), ("SPENCER", "John"), ("STAFFORD", "Tom"),
    ("SUMMERS", "Larry"), ("WARNER", "Jack"),
}

# The roster of every team: (position number, count, how many of them are regulars).
ROSTER = [(1, 10, 6), (2, 2, 1), (3, 2, 1), (4, 2, 1), (5, 2, 1), (6, 2, 1), (7, 5, 3)]
DESIGNATED_HITTER = (8, 1, 1)
NAME_WIDTH = 20


def read_teams():
    teams = []
    with open(os.path.join(HERE, "teams.txt")) as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                code, league, _name = line.split(None, 2)
                teams.append((code, league))
    return teams


def main():
    rng = random.Random(1994)
    pairs = [(s, f) for s in SURNAMES for f in FIRST_NAMES
             if (s, f) not in EXCLUDED and len(s) + 2 + len(f) <= NAME_WIDTH]
    rng.shuffle(pairs)
    names = iter(pairs)
    lines = [
        "# PLAYERS.DAT as shipped: made by make_players.py (run it again rather than edit this).",
        "# Fictional players: common first names and surnames combined at random, so no real",
        "# player is named. Shipped without index files; the first start builds them.",
        "#",
        "#   TEAM POSITION VALUE NAME",
        "#   TEAM      the team code of teams.txt (gives the team name and the league)",
        "#   POSITION  the position number (1 pitcher, 2 catcher, 3-6 the infield, 7 outfield,",
        "#             8 designated hitter); the position code comes from define.txt",
        "#   VALUE     the auction value in dollars",
        "#   NAME      last name, a comma, a blank and the first name (at most 20 characters)",
        "",
        "# team pos value name",
    ]
    for code, league in read_teams():
        roster = ROSTER + ([DESIGNATED_HITTER] if league == "AL" else [])
        for position, count, regulars in roster:
            for i in range(count):
                last, first = next(names)
                value = rng.randint(5, 35) if i < regulars else rng.randint(1, 4)
                lines.append(f"{code:<6} {position:<3} {value:<5} {last}, {first}")
        lines.append("")
    with open(os.path.join(HERE, "players.txt"), "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    main()
