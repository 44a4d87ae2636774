#!/usr/bin/env python3
"""Writes data/zobwin126.dat, the start-up data file, from the lists below.

The lists are the project's own; the map coordinates are computed here from one layout per map so that
the map and county painters draw every name in its call-area column without overlap.
Run it after changing a list:  python3 scripts/make-startup-data.py
tests/refdata/StartupDataTest.cpp checks the delivered file against the rules it must keep.
"""
import os

CELL = 120   # width of one Fixedsys 9 character cell, twips
LINE = 225   # height of one text line, twips
OFF_MAP_X, OFF_MAP_Y = -600, 0  # fillers: left of the window, never drawn where anyone looks

# Name x of each call-area column: the x where a needed name is printed (the map X is 120 less, the
# cell of the "$" of a worked name). Under the headings of the multiplier maps.
COL = {'1': 240, '2': 720, '3': 720, '4': 1200, '5': 1680, '6': 2160, '7': 2640, '8': 3060, '9': 3060,
       '0': 3540}

# ---------------------------------------------------------------------------------------------------
# Call-area map shared by the home contest (in-state), the Sprint and NAQP: slot i is row i of all
# three lists and shares ZOBMapX(i)/ZOBMapY(i). Each slot: (column, row, ZOB, Sprint, NAQP).
# Column "3" rows start below the heading "3" at y 900; "9" below the heading "9" at y 1125.
# Slot 5 is the home state Marovia (call area 3, where NAQP draws DC and the Sprint PA); slot 11 is
# the Sprint's non-multiplier "DX" (never drawn while needed), where the others draw PA.
SLOTS = [
    ('1', 1, 'CT', 'CT', 'CT'), ('1', 2, 'MA', 'MA', 'MA'), ('1', 3, 'ME', 'ME', 'ME'),
    ('1', 4, 'NH', 'NH', 'NH'),
    ('3', 7, 'MV', 'PA', 'DC'),
    ('1', 5, 'RI', 'RI', 'RI'), ('1', 6, 'VT', 'VT', 'VT'),
    ('2', 1, 'NJ', 'NJ', 'NJ'), ('2', 2, 'NY', 'NY', 'NY'),
    ('3', 5, 'DE', 'DE', 'DE'),
    ('3', 8, 'PA', 'DX', 'PA'),
    ('3', 6, 'MD', 'MD', 'MD'),
] + [('4', r + 1, s, s, s) for r, s in enumerate(['AL', 'FL', 'GA', 'KY', 'NC', 'SC', 'TN', 'VA'])] \
  + [('5', r + 1, s, s, s) for r, s in enumerate(['AR', 'LA', 'MS', 'NM', 'OK', 'TX'])] \
  + [('6', 1, 'CA', 'CA', 'CA'), ('6', 2, 'HI', 'KH6', 'HI')] \
  + [('7', r + 1, s, s, s) for r, s in enumerate(['AZ', 'ID', 'MT', 'NV', 'OR', 'UT', 'WA', 'WY'])] \
  + [('7', 9, 'AK', 'KL7', 'AK')] \
  + [('8', r + 1, s, s, s) for r, s in enumerate(['MI', 'OH', 'WV'])] \
  + [('9', r + 6, s, s, s) for r, s in enumerate(['IL', 'IN', 'WI'])] \
  + [('0', r + 1, s, s, s) for r, s in enumerate(['CO', 'IA', 'KS', 'MN', 'MO', 'NE', 'ND', 'SD'])] \
  + [('VEa', r + 1, z, s, s) for r, (z, s) in enumerate(
      [('MAR', 'NB'), ('QC', 'QC'), ('ON', 'ON'), ('MB', 'MB'), ('SK', 'SK'), ('AB', 'AB'), ('BC', 'BC')])] \
  + [('VEb', r + 1, None, s, s) for r, s in enumerate(['NS', 'PE', 'NL', 'YT', 'NT', 'NU'])] \
  + [('NA', r + 1, None, s, s) for r, s in enumerate(['KP4', 'XE', 'VP9', 'KP2', 'HR', 'TI', '6Y', '8P'])]
# The right-hand columns of this map: VE headings at 4020 (home contest, Sprint) and 4220 (NAQP), NA
# headings at 4820 (Sprint) and 5020 (NAQP): names between them.
SHARED_X = dict(COL, VEa=4080, VEb=4440, NA=4900)

# Aliases of the home contest's in-state list (up to three, "/"-separated; the first is shown).
ZOB_ALIASES = {
    'MAR': 'MAR/NB/NS',   # Maritimes and Newfoundland: NB, NS, PE and NL stations send MAR
    'QC': 'QC/PQ',
    'BC': 'BC/YT/NT',     # British Columbia with the territories: YT, NT and NU stations send BC
}

# ---------------------------------------------------------------------------------------------------
# Marovia's 58 counties (made up for this project): name and 4-letter abbreviation. The accepted
# forms are the abbreviation (shown in the county grid and list) and the first five letters of the
# name; the name itself when it has four or five letters.
MAROVIA = [
    ('Alderney', 'ALDN'), ('Ashcombe', 'ASHC'), ('Barrow', 'BARR'), ('Bellmont', 'BELL'),
    ('Birchfield', 'BIRC'), ('Brandt', 'BRND'), ('Calloway', 'CALW'), ('Carrick', 'CARK'),
    ('Cedar', 'CEDR'), ('Chalmers', 'CHAL'), ('Coldwater', 'COLD'), ('Corvin', 'CORV'),
    ('Dunmore', 'DUNM'), ('Easton', 'EAST'), ('Elkhorn', 'ELKH'), ('Fairhaven', 'FAIR'),
    ('Fenwick', 'FENW'), ('Garrison', 'GARR'), ('Glenrock', 'GLEN'), ('Granite', 'GRAN'),
    ('Harlan', 'HARL'), ('Hawthorne', 'HAWT'), ('Highland', 'HIGH'), ('Holloway', 'HOLL'),
    ('Iron', 'IRON'), ('Juniper', 'JUNI'), ('Kestrel', 'KEST'), ('Lakeview', 'LAKE'),
    ('Larkin', 'LARK'), ('Lindell', 'LIND'), ('Maple', 'MAPL'), ('Marlow', 'MRLW'),
    ('Meridian', 'MERI'), ('Millbrook', 'MILL'), ('Norwood', 'NORW'), ('Oakridge', 'OAKR'),
    ('Ottway', 'OTTW'), ('Palisade', 'PALI'), ('Pemberton', 'PEMB'), ('Pinecrest', 'PINE'),
    ('Quarry', 'QUAR'), ('Ravenna', 'RAVN'), ('Redstone', 'REDS'), ('Rosewood', 'ROSE'),
    ('Saltmarsh', 'SALT'), ('Sheridan', 'SHER'), ('Silverton', 'SILV'), ('Stanhope', 'STAN'),
    ('Sutter', 'SUTT'), ('Talbot', 'TALB'), ('Thornbury', 'THRN'), ('Trent', 'TRNT'),
    ('Vale', 'VALE'), ('Warwick', 'WARW'), ('Westmark', 'WEST'), ('Whitby', 'WHIT'),
    ('Willow', 'WILO'), ('Yarrow', 'YARR'),
]

def county_entry(name, abbr):
    forms = [abbr]
    five = name.upper()[:5]
    if five != abbr:
        forms.append(five)
    return '/'.join(forms)

# ---------------------------------------------------------------------------------------------------
# ARRL/RAC sections, by call area, as accepted today. The file holds 83; today's list has 85 since
# NB, NS and PE replaced MAR: the three share MAR's row and its short form MR, which older logs hold.
# The program gives NS and PE rows of their own when it sets a log up (src/contests/SSSections.h), so
# a row whose spellings are two letters each and whose short form is none of them is such a row.
SS = [  # (column, row, aliases, short form)
    ('1', 1, 'CT', 'CT'), ('1', 2, 'EMA', 'EM'), ('1', 3, 'ME', 'ME'), ('1', 4, 'NH', 'NH'),
    ('1', 5, 'RI', 'RI'), ('1', 6, 'VT', 'VT'), ('1', 7, 'WMA', 'WM'),
    ('2', 1, 'ENY', 'EY'), ('2', 2, 'NLI', 'LI'), ('2', 3, 'NNJ', 'NJ'), ('2', 4, 'NNY', 'NN'),
    ('2', 5, 'SNJ', 'SJ'), ('2', 6, 'WNY', 'WN'),
    ('3', 8, 'DE', 'DE'), ('3', 9, 'EPA', 'EP'), ('3', 10, 'MDC', 'MD'), ('3', 11, 'WPA', 'WP'),
    ('4', 1, 'AL', 'AL'), ('4', 2, 'GA', 'GA'), ('4', 3, 'KY', 'KY'), ('4', 4, 'NC', 'NC'),
    ('4', 5, 'NFL', 'NF'), ('4', 6, 'SC', 'SC'), ('4', 7, 'SFL', 'SL'), ('4', 8, 'WCF', 'WC'),
    ('4', 9, 'TN', 'TN'), ('4', 10, 'VA', 'VA'), ('4', 11, 'PR', 'PR'), ('4', 12, 'VI', 'VI'),
    ('5', 1, 'AR', 'AR'), ('5', 2, 'LA', 'LA'), ('5', 3, 'MS', 'MS'), ('5', 4, 'NM', 'NM'),
    ('5', 5, 'NTX', 'NX'), ('5', 6, 'OK', 'OK'), ('5', 7, 'STX', 'SX'), ('5', 8, 'WTX', 'WX'),
    ('6', 1, 'EB', 'EB'), ('6', 2, 'LAX', 'LX'), ('6', 3, 'ORG', 'OG'), ('6', 4, 'SB', 'SB'),
    ('6', 5, 'SCV', 'CV'), ('6', 6, 'SDG', 'SG'), ('6', 7, 'SF', 'SF'), ('6', 8, 'SJV', 'JV'),
    ('6', 9, 'SV', 'SV'), ('6', 10, 'PAC', 'PC'),
    # EWA and WWA on rows where the column of areas 8 and 9 is empty: their third letter would
    # otherwise meet the "$" of a worked name there (the columns are 420 twips apart).
    ('7', 1, 'AZ', 'AZ'), ('7', 2, 'ID', 'ID'), ('7', 3, 'MT', 'MT'), ('7', 4, 'EWA', 'EW'),
    ('7', 5, 'NV', 'NV'), ('7', 6, 'OR', 'OR'), ('7', 7, 'UT', 'UT'), ('7', 8, 'WY', 'WY'),
    ('7', 9, 'WWA', 'WW'), ('7', 10, 'AK', 'AK'),
    ('8', 1, 'MI', 'MI'), ('8', 2, 'OH', 'OH'), ('8', 3, 'WV', 'WV'),
    ('9', 6, 'IL', 'IL'), ('9', 7, 'IN', 'IN'), ('9', 8, 'WI', 'WI'),
    ('0', 1, 'CO', 'CO'), ('0', 2, 'IA', 'IA'), ('0', 3, 'KS', 'KS'), ('0', 4, 'MN', 'MN'),
    ('0', 5, 'MO', 'MO'), ('0', 6, 'NE', 'NE'), ('0', 7, 'ND', 'ND'), ('0', 8, 'SD', 'SD'),
    ('VE', 1, 'NB/NS/PE', 'MR'), ('VE', 2, 'NL/NF', 'NL'), ('VE', 3, 'QC', 'QC'),
    ('VE', 4, 'ONE', 'OE'), ('VE', 5, 'ONN', 'ON'), ('VE', 6, 'ONS', 'OS'), ('VE', 7, 'GH/GTA', 'GH'),
    ('VE', 8, 'MB', 'MB'), ('VE', 9, 'SK', 'SK'), ('VE', 10, 'AB', 'AB'), ('VE', 11, 'BC', 'BC'),
    ('VE', 12, 'TER/NT', 'TR'),
]
SS_X = dict(COL, VE=4020)

# ---------------------------------------------------------------------------------------------------
# ARRL DX: the 48 contiguous states, DC and the 13 Canadian provinces and territories, in the groups
# of the US/VE window; the group of VE1/VE9/VY2/VO has room for five and today
# holds four: the fifth is a filler. FILLER can never match: the parsers keep only letters (ARRL DX)
# or letters and digits (10 m) of the exchange, and a bare "--" leaves nothing to look up.
FILLER = '--'
ARRL = (['CT', 'MA', 'ME', 'NH', 'RI', 'VT'], ['NJ', 'NY'], ['DE', 'MD', 'PA', 'DC'],
        ['AL', 'FL', 'GA', 'KY', 'NC', 'SC', 'TN', 'VA'], ['AR', 'LA', 'MS', 'NM', 'OK', 'TX'], ['CA'],
        ['AZ', 'ID', 'MT', 'NV', 'OR', 'UT', 'WA', 'WY'], ['MI', 'OH', 'WV'], ['IL', 'IN', 'WI'],
        ['CO', 'IA', 'KS', 'MN', 'MO', 'NE', 'ND', 'SD'], ['NB', 'NL', 'NS', 'PE', FILLER],
        ['QC', 'ON', 'MB', 'SK', 'AB', 'BC'], ['NT', 'NU', 'YT'])
AREA_OF_GROUP = ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'VE', 'VE', 'VE']

# ARRL 10 m: the 50 states, DC and the 13 Canadian provinces and territories (64) and one filler.
TEN = (['CT', 'MA', 'ME', 'NH', 'RI', 'VT'], ['NJ', 'NY'], ['DE', 'MD', 'PA', 'DC'],
       ['AL', 'FL', 'GA', 'KY', 'NC', 'SC', 'TN', 'VA'], ['AR', 'LA', 'MS', 'NM', 'OK', 'TX'], ['CA', 'HI'],
       ['AZ', 'ID', 'MT', 'NV', 'OR', 'UT', 'WA', 'WY', 'AK'], ['MI', 'OH', 'WV'], ['IL', 'IN', 'WI'],
       ['CO', 'IA', 'KS', 'MN', 'MO', 'NE', 'ND', 'SD'],
       ['NB', 'NL', 'NS', 'PE', 'QC', 'ON', 'MB', 'SK', 'AB', 'BC', 'NT', 'NU', 'YT', FILLER])
# VE headings of these maps at 4220: provinces in two columns of at most seven.
VE_TWO = (4220, 4700)

def area_map(groups, areas):
    """Positions for a map laid out in the call-area columns; returns [(name, X, Y)]."""
    out = []
    ve = 0  # the Canadian groups share the two VE columns
    for names, area in zip(groups, areas):
        row = {'3': 5, '9': 6}.get(area, 1)  # below the "3" (y 900) and "9" (y 1125) headings
        for n in names:
            if n == FILLER:
                out.append((n, OFF_MAP_X, OFF_MAP_Y))
                continue
            if area == 'VE':
                x = VE_TWO[0] if ve < 7 else VE_TWO[1]
                y = (ve % 7 + 1) * LINE
                ve += 1
            else:
                x, y = COL[area], row * LINE
                row += 1
            out.append((n, x - CELL, y))
    return out

# ---------------------------------------------------------------------------------------------------
# Pennsylvania's 67 counties: the 3-letter form first (the grid's cells), then the first five letters
# of the name (the exchange parser cuts what is typed to five), and the name when it is that short.
# Northampton and Northumberland share their first five letters: neither gets that form.
PA = [('ADA', 'Adams'), ('ALL', 'Allegheny'), ('ARM', 'Armstrong'), ('BEA', 'Beaver'), ('BED', 'Bedford'),
      ('BER', 'Berks'), ('BLA', 'Blair'), ('BRA', 'Bradford'), ('BUX', 'Bucks'), ('BUT', 'Butler'),
      ('CMB', 'Cambria'), ('CMR', 'Cameron'), ('CBN', 'Carbon'), ('CEN', 'Centre'), ('CHE', 'Chester'),
      ('CLA', 'Clarion'), ('CLE', 'Clearfield'), ('CLI', 'Clinton'), ('COL', 'Columbia'),
      ('CRA', 'Crawford'), ('CUM', 'Cumberland'), ('DAU', 'Dauphin'), ('DEL', 'Delaware'), ('ELK', 'Elk'),
      ('ERI', 'Erie'), ('FAY', 'Fayette'), ('FOR', 'Forest'), ('FRA', 'Franklin'), ('FUL', 'Fulton'),
      ('GRE', 'Greene'), ('HUN', 'Huntingdon'), ('IND', 'Indiana'), ('JEF', 'Jefferson'),
      ('JUN', 'Juniata'), ('LAC', 'Lackawanna'), ('LAN', 'Lancaster'), ('LAW', 'Lawrence'),
      ('LEB', 'Lebanon'), ('LEH', 'Lehigh'), ('LUZ', 'Luzerne'), ('LYC', 'Lycoming'), ('MCK', 'McKean'),
      ('MER', 'Mercer'), ('MIF', 'Mifflin'), ('MON', 'Monroe'), ('MGY', 'Montgomery'), ('MTR', 'Montour'),
      ('NHA', 'Northampton'), ('NUM', 'Northumberland'), ('PER', 'Perry'), ('PHI', 'Philadelphia'),
      ('PIK', 'Pike'), ('POT', 'Potter'), ('SCH', 'Schuylkill'), ('SNY', 'Snyder'), ('SOM', 'Somerset'),
      ('SUL', 'Sullivan'), ('SUS', 'Susquehanna'), ('TIO', 'Tioga'), ('UNI', 'Union'), ('VEN', 'Venango'),
      ('WAR', 'Warren'), ('WAS', 'Washington'), ('WAY', 'Wayne'), ('WES', 'Westmoreland'),
      ('WYO', 'Wyoming'), ('YOR', 'York')]

def pa_entry(abbr, name):
    five = name.upper()[:5]
    forms = [abbr]
    if five != abbr and five != 'NORTH':
        forms.append(five)
    return '/'.join(forms)

# ---------------------------------------------------------------------------------------------------
# New England's 67 counties by state: the NEQP's 5-letter form (county and state) and a 3-letter
# form. A 3-letter county code that stands in more than one New England state (MID: Middlesex in CT
# and MA; KEN: Kennebec and Kent) gives way to the county's initial and its state (MCT, MMA, KME,
# KRI), so that no short form names two counties.
NE = {
    'CT': [('FAI', 'Fairfield'), ('HAR', 'Hartford'), ('LIT', 'Litchfield'), ('MID', 'Middlesex'),
           ('NHV', 'New Haven'), ('NLN', 'New London'), ('TOL', 'Tolland'), ('WIN', 'Windham')],
    'MA': [('BAR', 'Barnstable'), ('BER', 'Berkshire'), ('BRI', 'Bristol'), ('DUK', 'Dukes'),
           ('ESS', 'Essex'), ('FRA', 'Franklin'), ('HMD', 'Hampden'), ('HMP', 'Hampshire'),
           ('MID', 'Middlesex'), ('NAN', 'Nantucket'), ('NOR', 'Norfolk'), ('PLY', 'Plymouth'),
           ('SUF', 'Suffolk'), ('WOR', 'Worcester')],
    'ME': [('AND', 'Androscoggin'), ('ARO', 'Aroostook'), ('CUM', 'Cumberland'), ('FRA', 'Franklin'),
           ('HAN', 'Hancock'), ('KEN', 'Kennebec'), ('KNO', 'Knox'), ('LIN', 'Lincoln'), ('OXF', 'Oxford'),
           ('PEN', 'Penobscot'), ('PIS', 'Piscataquis'), ('SAG', 'Sagadahoc'), ('SOM', 'Somerset'),
           ('WAL', 'Waldo'), ('WAS', 'Washington'), ('YOR', 'York')],
    'NH': [('BEL', 'Belknap'), ('CAR', 'Carroll'), ('CHE', 'Cheshire'), ('COO', 'Coos'), ('GRA', 'Grafton'),
           ('HIL', 'Hillsborough'), ('MER', 'Merrimack'), ('ROC', 'Rockingham'), ('STR', 'Strafford'),
           ('SUL', 'Sullivan')],
    'RI': [('BRI', 'Bristol'), ('KEN', 'Kent'), ('NEW', 'Newport'), ('PRO', 'Providence'),
           ('WAS', 'Washington')],
    'VT': [('ADD', 'Addison'), ('BEN', 'Bennington'), ('CAL', 'Caledonia'), ('CHI', 'Chittenden'),
           ('ESS', 'Essex'), ('FRA', 'Franklin'), ('GRA', 'Grand Isle'), ('LAM', 'Lamoille'),
           ('ORA', 'Orange'), ('ORL', 'Orleans'), ('RUT', 'Rutland'), ('WAS', 'Washington'),
           ('WNH', 'Windham'), ('WNS', 'Windsor')],
}

def neqp_entries():
    states_of = {}
    for st, counties in NE.items():
        for code, name in counties:
            states_of.setdefault(code, set()).add(st)
    out = []
    for st in ['CT', 'MA', 'ME', 'NH', 'RI', 'VT']:
        for code, name in NE[st]:
            short = code if len(states_of[code]) == 1 else name[0].upper() + st
            out.append(f'{code}{st} {short}')
    shorts = [e[6:] for e in out]
    assert len(set(shorts)) == len(shorts), sorted(x for x in shorts if shorts.count(x) > 1)
    return out

# ---------------------------------------------------------------------------------------------------
# CW patterns of "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *": "1" dot, "3" dash, "2" a silence of 4
# dots, "0" a silence of 7 dots.
MORSE = {
    'A': '.-', 'B': '-...', 'C': '-.-.', 'D': '-..', 'E': '.', 'F': '..-.', 'G': '--.', 'H': '....',
    'I': '..', 'J': '.---', 'K': '-.-', 'L': '.-..', 'M': '--', 'N': '-.', 'O': '---', 'P': '.--.',
    'Q': '--.-', 'R': '.-.', 'S': '...', 'T': '-', 'U': '..-', 'V': '...-', 'W': '.--', 'X': '-..-',
    'Y': '-.--', 'Z': '--..', '1': '.----', '2': '..---', '3': '...--', '4': '....-', '5': '.....',
    '6': '-....', '7': '--...', '8': '---..', '9': '----.', '0': '-----', ',': '--..--', '.': '.-.-.-',
    '/': '-..-.', '?': '..--..',
}
CW_ORDER = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *'

def cw_patterns():
    out = []
    for ch in CW_ORDER:
        if ch == ' ':
            out.append('0')   # a word space: 3 dots after the character before, then 7
        elif ch == '*':
            out.append('2')   # the short space: 3 + 4 = the standard 7-dot word space
        else:
            out.append(MORSE[ch].replace('.', '1').replace('-', '3'))
    return out

# Default frequency in kHz of each band-mode: CW 10, 15, 20, 40, 80, 160, 6, 2 m; phone on the same;
# phone 12, 17, 30 m; no band (phone); CW 12, 17, 30 m; no band (CW).
BAND_FREQ = [28025, 21025, 14025, 7025, 3525, 1810, 50090, 144050,
             28450, 21300, 14250, 7200, 3800, 1850, 50125, 144200,
             24950, 18130, 10140, 0,
             24900, 18080, 10110, 0]

# ---------------------------------------------------------------------------------------------------
def main():
    zob_states = [s[2] for s in SLOTS[:58]]
    sprint = [s[3] for s in SLOTS]
    naqp = [s[4] for s in SLOTS]
    assert len(SLOTS) == 72 and all(s[2] is not None for s in SLOTS[:58])
    assert all(s[2] is None for s in SLOTS[58:])
    assert zob_states[4] == 'MV' and sprint[10] == 'DX'
    zob_x = [SHARED_X[s[0]] - CELL for s in SLOTS]
    zob_y = [s[1] * LINE for s in SLOTS]

    counties = [county_entry(n, a) for n, a in MAROVIA]
    assert len(counties) == 58

    assert len(SS) == 83
    ss_x = [SS_X[c] - CELL for c, r, a, s in SS]
    ss_y = [r * LINE for c, r, a, s in SS]

    arrl_pos = area_map(ARRL, AREA_OF_GROUP)
    assert len(arrl_pos) == 63
    # Display positions 1..63 of the US/VE window: the list is in its group order already.
    arrl_order = list(range(1, 64))
    ten_pos = area_map(TEN, ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'VE'])
    assert len(ten_pos) == 65

    pa = [pa_entry(a, n) for a, n in PA]
    neqp = neqp_entries()
    assert len(pa) == 67 and len(neqp) == 67

    lines = []
    w = lines.append
    w("' ZOBWIN126.DAT - the start-up data file of ZOBWIN.")
    w("' Written for this project by scripts/make-startup-data.py; edit the lists there and run it again.")
    w("' Lines outside the sections, such as these, are ignored. Values: one per line; texts with \"/\"")
    w("' join the accepted forms of one multiplier, the first being the one shown.")
    w("'")
    w("' Fillers: where today's list is shorter than the format's fixed count, the rest is \"--\". The")
    w("' exchange parsers keep only letters (ARRL DX) or letters and digits (ARRL 10 m) of what is")
    w("' typed, so no exchange can ever equal \"--\"; fillers stand left of the maps (x -600), not drawn")
    w("' in the window. Today: one in [ARRL Mults] (row 54, the group of VE1/VE9/VY2/VO) and one in")
    w("' [10M Mults] (row 65).")
    w("'")
    w("' [SS Mults] holds 83 rows and today's list 85 sections: NB, NS and PE (MAR until 2023) share")
    w("' one row under MAR's short form MR, which older logs hold. The program sets NS and PE apart")
    w("' in rows of their own, each its own multiplier, printed beside NB on the map.")
    w("")
    w("' The home contest, a station inside Marovia: the home state (row 5, every Marovia county counts")
    w("' as it), the 50 states and 7 Canadian areas (MAR: NB, NS, PE, NL; BC with YT, NT, NU). Rows")
    w("' share the map positions [ZOB X/Y Coordinates] with [Sprint Mults] and [NAQP Mults].")
    w("[ZOB State/Province Mults]")
    for s in zob_states:
        w(ZOB_ALIASES.get(s, s))
    w("")
    w("' Marovia's 58 counties: 4-letter form (the county grid and list), first five letters of the name.")
    w("[ZOB Mar County Mults]")
    for (name, abbr), e in zip(MAROVIA, counties):
        w(e)
    w("")
    w("' ARRL/RAC sections by call area.")
    w("[SS Mults]")
    for c, r, a, s in SS:
        w(a)
    w("")
    w("' The 2-character form of each section that a log entry stores.")
    w("[SS Short Forms]")
    for c, r, a, s in SS:
        w(s)
    w("")
    w("' NCJ North American Sprint: 48 states (DC counts as MD), 13 Canadian provinces and territories,")
    w("' North American countries (KL7 and KH6 among them); row 11 is DX, which never counts.")
    w("[Sprint Mults]")
    for s in sprint:
        w(s)
    w("")
    w("' Pennsylvania's 67 counties.")
    w("[PAQP Mults]")
    for e in pa:
        w(e)
    w("")
    w("' New England's 67 counties: 9 characters, the NEQP form (first 5) and a 3-letter form (last 3).")
    w("[NEQP Mults]")
    for e in neqp:
        w(f'"{e}"')
    w("")
    w("' NAQP: 50 states and DC, 13 Canadian provinces and territories, 8 North American countries")
    w("' (of the many that count: an unlisted one is logged with its text and counts no multiplier).")
    w("[NAQP Mults]")
    for s in naqp:
        w(s)
    w("")
    w("' ARRL 10 m: the 50 states, DC and the 13 Canadian provinces and territories, and one filler.")
    w("[10M Mults]")
    for n, x, y in ten_pos:
        w(n)
    w("")
    w("' ARRL DX, a station outside the USA and Canada: 48 states, DC, 13 Canadian; one filler.")
    w("[ARRL Mults]")
    for n, x, y in arrl_pos:
        w(n)
    w("")
    w("' Map positions in twips: x of the \"$\" cell of a worked name (the name itself is 120 further),")
    w("' y of its line; call-area columns under the headings of the map painters.")
    sections = [("[ZOB X Coordinates]", zob_x), ("[ZOB Y Coordinates]", zob_y),
                ("[SS X Coordinates]", ss_x), ("[SS Y Coordinates]", ss_y),
                ("[ARRL USVEMultOrder]", arrl_order),
                ("[10M X Coordinates]", [p[1] for p in ten_pos]), ("[10M Y Coordinates]", [p[2] for p in ten_pos]),
                ("[ARRL X Coordinates]", [p[1] for p in arrl_pos]),
                ("[ARRL Y Coordinates]", [p[2] for p in arrl_pos])]
    for header, values in sections:
        w(header)
        for v in values:
            w(str(v))
        w("")
    w("' Morse patterns of \"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890,./? *\": 1 dot, 3 dash, 2 a silence of 4")
    w("' dots, 0 a silence of 7. The space is 0 (a wide word space); \"*\", the short space, is 2 (with")
    w("' the 3 dots after the character before, the standard 7-dot word space).")
    w("[CW Characters]")
    for p in cw_patterns():
        w(p)
    w("")
    w("' Default frequency in kHz of each band-mode 1..24: CW 10, 15, 20, 40, 80, 160, 6, 2 m; phone on")
    w("' the same bands; phone on 12, 17, 30 m; 20 no band (phone); CW on 12, 17, 30 m; 24 no band (CW).")
    w("' A band-mode without a band has no frequency: 0.")
    w("[Band Frequencies]")
    for f in BAND_FREQ:
        w(f'{f}.0' if f else '0')
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data', 'zobwin126.dat')
    with open(out, 'w', newline='\r\n', encoding='cp1252') as fh:
        fh.write('\n'.join(lines) + '\n')

if __name__ == '__main__':
    main()
