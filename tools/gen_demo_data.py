#!/usr/bin/env python3
"""Writes resources/demo_data.sql, the rows of the demo variable database.

Usage: tools/gen_demo_data.py [OUTPUT]   (default: resources/demo_data.sql beside this folder)

The catalogue below describes the variables of an invented Zerla line-up by families: plain variables,
and indexed families whose rows share one title and information text with one '|' part per climate
system, compressor module or ventilation zone, the name's index ("BT2[1]") picking the part. Each model
has a set of features and a number of climate systems, modules and zones; a variable belongs to every
model that has its feature and enough systems, modules or zones. Id gaps come from a fixed-seed
generator, so the output is the same on every run and the SQL can be reviewed as a diff.
"""

import os
import sys


class Prng:
    """xorshift32: small, and the same on every Python version."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def below(self, n):
        return self.next() % n


DEG = "\u00b0C"

# Enumerations (value, title). Choice titles are stored in UTF-8 as the maker ships them, in German.
ON_OFF = [(0, "Aus"), (1, "Ein")]
OP_MODE = [(0, "Auto"), (1, "Manuell"), (2, "Nur Zusatzheizung")]
PRIORITY = [(0, "Aus"), (10, "Warmwasser"), (20, "Heizung"), (30, "Pool"), (40, "K\u00fchlen"), (60, "Abtauen")]
HW_MODE = [(2, "Komfort"), (0, "Sparbetrieb"), (1, "Normal")]  # stored out of value order
PRICE = [(0, "G\u00fcnstig"), (1, "Normal"), (2, "Teuer")]
FAN_STEPS = [(0, "Stufe 0"), (1, "Stufe 1"), (2, "Stufe 2"), (3, "Stufe 3"), (4, "Stufe 4")]
ALARM_ACTION = [(0, "Keine Aktion"), (1, "Raumtemperatur senken"), (2, "Warmwasser stoppen"), (3, "Summer")]
WEEKDAY = [(0, "Montag"), (1, "Dienstag"), (2, "Mittwoch"), (3, "Donnerstag"), (4, "Freitag"),
           (5, "Samstag"), (6, "Sonntag"), (7, "T\u00e4glich")]
COMPRESSOR_STATE = [(20, "Aus"), (40, "Anlauf"), (60, "Betrieb"), (80, "Abtauen"), (100, "Nachlauf"),
                    (120, "St\u00f6rung"), (140, "\u00dcberhitzung")]
SEASON = [(0, "Heizung"), (1, "K\u00fchlen"), (2, "Sommer (nur Warmwasser)")]
# One slot left without a title in the maker's file.
SOLAR_MODE = [(0, "Aus"), (1, "Warmwasser"), (2, ""), (3, "Pufferspeicher")]

CLIMATE = ["S1", "S2", "S3", "S4"]
MODULES = ["EB101", "EB102", "EB103", "EB104", "EB105", "EB106", "EB107", "EB108"]
ZONES = ["zone 1", "zone 2", "zone 3", "zone 4", "zone 5", "zone 6", "zone 7", "zone 8"]


def V(name, title, info, unit, div, size, lo, hi, default, mode, **extra):
    """One family. mode: R logged, W written, RW both, - neither. extra: choices, over (CLIMATE, MODULES
    or ZONES for an indexed family: title and info then hold '{}' for the part's label), valid, desc,
    step."""
    family = dict(name=name, title=title, info=info, unit=unit, div=div, size=size, min=lo, max=hi,
                  defv=default, mode=mode)
    family.update(extra)
    return family


# Sections: (feature, first id, families). "core" is in every model. The section's group name is the
# description of its variables unless a family gives its own.
GROUPS = {"core": "General", "climate": "Climate system", "module": "Compressor module", "ground": "Brine side",
          "air": "Outdoor unit", "cooling": "Cooling", "pool": "Pool", "ventilation": "Ventilation", "solar": "Solar",
          "boiler": "Gas boiler", "energy": "Energy meter", "schedule": "Schedule"}

CATALOGUE = [
    ("core", 40001, [
        V("BT1", "Outdoor temp. BT1", "Outdoor temperature measured by the outdoor sensor BT1.", DEG, 10, 2, -500, 600, 0, "R"),
        V("BT1-AVG", "Avg. outdoor temp. BT1", "Outdoor temperature averaged over 24 h; used by the heating curve.", DEG, 10, 2, -500, 600, 0, "R"),
        V("BT6", "Hot water charging BT6", "Temperature in the hot water tank where the charge is measured.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT7", "Hot water top BT7", "Temperature at the top of the hot water tank.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT25", "External supply temp. BT25", "Supply temperature after the heat pump and additional heat.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT71", "External return temp. BT71", "Return temperature from the heating system.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT63", "Add. heat supply temp. BT63", "Supply temperature after the immersion heater.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT12", "Condenser out BT12", "Temperature of the heating medium leaving the condenser.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT3", "Return temp. BT3", "Temperature of the heating medium returning to the heat pump.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT14", "Hot gas temp. BT14", "Temperature of the refrigerant after the compressor.", DEG, 10, 2, -300, 1400, 0, "R"),
        V("BT15", "Liquid line BT15", "Temperature of the refrigerant after the condenser.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("BT17", "Suction gas BT17", "Temperature of the refrigerant before the compressor.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("CALC-SUPPLY", "Calculated supply temp.", "Supply temperature that the heating curve asks for at this outdoor temperature.", DEG, 10, 2, 0, 800, 0, "R"),
        V("DM", "Degree minutes", "Heat deficit of the house; the compressor starts below the start value.", "DM", 10, 2, -30000, 30000, 0, "RW"),
        V("DM-START", "Start compressor at", "Degree minutes at which the compressor starts.", "DM", 1, 2, -1000, -30, -60, "W"),
        V("DM-ADD", "Start diff additional heat", "Degree minutes below the compressor start at which additional heat steps in.", "DM", 1, 6, 100, 2000, 400, "W"),
        V("COMP-FREQ", "Compressor frequency, actual", "Present frequency of the compressor.", "Hz", 10, 6, 0, 1200, 0, "R"),
        V("COMP-FREQ-REQ", "Compressor frequency, requested", "Frequency the control asks of the compressor.", "Hz", 10, 6, 0, 1200, 0, "R"),
        V("COMP-STATE", "Compressor state", "Operating state of the compressor.", "", 1, 5, 0, 200, 20, "R", choices=COMPRESSOR_STATE),
        V("COMP-STARTS", "Compressor starts", "Number of compressor starts since installation.", "", 1, 8, 0, 9999999, 0, "R"),
        V("COMP-TIME", "Compressor operating time", "Total operating time of the compressor.", "h", 1, 8, 0, 9999999, 0, "R"),
        V("COMP-TIME-HW", "Compressor operating time hot water", "Operating time of the compressor while charging hot water.", "h", 1, 8, 0, 9999999, 0, "R"),
        V("HP-PRIO", "Priority", "What the heat pump works for at the moment.", "", 1, 5, 0, 60, 0, "R", choices=PRIORITY),
        V("OP-MODE", "Operating mode", "Auto: the control chooses between heat pump and additional heat. Manuell: the user chooses.", "", 1, 5, 0, 2, 0, "RW", choices=OP_MODE),
        V("SEASON", "Season mode", "Heating, cooling or hot water only.", "", 1, 5, 0, 2, 0, "RW", choices=SEASON),
        V("HW-MODE", "Hot water comfort mode", "Sparbetrieb saves energy, Komfort gives the most hot water.", "", 1, 1, 0, 2, 1, "RW", choices=HW_MODE),
        V("HW-START", "Start temp. hot water normal", "Hot water charging starts below this temperature.", DEG, 10, 2, 50, 600, 460, "W"),
        V("HW-STOP", "Stop temp. hot water normal", "Hot water charging stops at this temperature.", DEG, 10, 2, 50, 650, 500, "W"),
        V("HW-START-LUX", "Start temp. hot water comfort", "Hot water charging starts below this temperature in comfort mode.", DEG, 10, 2, 50, 600, 490, "W"),
        V("HW-STOP-LUX", "Stop temp. hot water comfort (max 65 \u00b0C)", "Hot water charging stops at this temperature in comfort mode.", DEG, 10, 2, 50, 650, 530, "W"),
        V("HW-EXTRA", "Extra hot water", "Raises the hot water temperature once for the set number of hours.", "h", 1, 5, 0, 48, 0, "RW", choices=[(0, "Aus"), (3, "3 h"), (6, "6 h"), (12, "12 h"), (24, "24 h")]),
        V("HW-PERIODIC", "Periodic hot water", "Heats the tank to a high temperature at a fixed interval against legionella.", "", 1, 5, 0, 1, 1, "W", choices=ON_OFF),
        V("HW-PERIOD", "Periodic hot water interval", "Days between two periodic hot water charges.", "", 1, 5, 1, 90, 14, "W"),
        V("HW-PERIOD-DAY", "Periodic hot water day", "Week day of the periodic charge.", "", 1, 5, 0, 7, 6, "W", choices=WEEKDAY),
        V("ADD-STEPS", "Additional heat steps", "Number of electrical steps switched on.", "", 1, 5, 0, 7, 0, "R"),
        V("ADD-MAX", "Max additional heat power", "Largest electrical power that additional heat may use.", "kW", 100, 6, 0, 900, 650, "W"),
        V("ADD-BLOCK", "Block additional heat", "Keeps the immersion heater off.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("ADD-TIME", "Operating time additional heat", "Total time the immersion heater has been on.", "h", 10, 8, 0, 9999999, 0, "R"),
        V("ADD-POWER", "Additional heat power", "Electrical power the immersion heater uses now.", "kW", 100, 6, 0, 900, 0, "R"),
        V("FUSE", "Fuse size", "Size of the main fuse; limits the current the heat pump draws.", "A", 1, 5, 1, 200, 16, "W"),
        V("BE1", "Current BE1", "Current in phase 1 measured by the current sensor BE1.", "A", 10, 6, 0, 2000, 0, "R"),
        V("BE2", "Current BE2", "Current in phase 2 measured by the current sensor BE2.", "A", 10, 6, 0, 2000, 0, "R"),
        V("BE3", "Current BE3", "Current in phase 3 measured by the current sensor BE3.", "A", 10, 6, 0, 2000, 0, "R"),
        V("GP1-SPEED", "Charge pump speed GP1 (% of max)", "Speed of the charge pump in percent of its largest speed.", "%", 1, 5, 0, 100, 70, "R"),
        V("GP1-MAN", "Charge pump speed, manual", "Fixed speed of the charge pump when manual speed is on.", "%", 1, 5, 1, 100, 70, "W"),
        V("GP1-MAN-ON", "Charge pump manual speed", "Runs the charge pump at the manual speed.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("FLOW", "Heating medium flow BF1", "Flow of the heating medium through the heat pump.", "l/min", 10, 6, 0, 1000, 0, "R"),
        V("PRESSURE-HEAT", "Heating system pressure BP5", "Pressure of the heating system.", "bar", 100, 6, 0, 600, 0, "R"),
        V("POWER-IN", "Electrical power in", "Electrical power the heat pump takes at the moment.", "kW", 1000, 6, 0, 30000, 0, "R"),
        V("POWER-OUT", "Heating power out", "Heating power delivered at the moment.", "kW", 1000, 6, 0, 60000, 0, "R"),
        V("COP", "Momentary COP", "Heating power out divided by electrical power in.", "", 100, 6, 0, 1000, 0, "R"),
        V("ALARM", "Alarm number", "Number of the active alarm; 0 when there is none.", "", 1, 6, 0, 999, 0, "R"),
        V("ALARM-RESET", "Reset alarm", "Writing 1 resets an active alarm that allows it.", "", 1, 5, 0, 1, 0, "W"),
        V("ALARM-ACTION", "Alarm action", "What the heat pump does when an alarm stops it.", "", 1, 5, 0, 3, 1, "W", choices=ALARM_ACTION),
        V("FROST", "Frost protection", "Keeps the heating system above freezing when the heat pump is off.", "", 1, 5, 0, 1, 1, "W", choices=ON_OFF),
        V("HOLIDAY", "Holiday mode", "Lowers heating and hot water while nobody is home.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("HOLIDAY-DAYS", "Holiday days left", "Days left of the holiday setting.", "", 1, 6, 0, 365, 0, "RW"),
        V("PRICE", "Smart price level", "Price level of electricity reported by the supplier.", "", 1, 5, 0, 2, 1, "R", choices=PRICE),
        V("PRICE-ON", "Smart price adaption", "Lets the heat pump shift its use to cheap hours.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("SMART-HOME", "Smart home mode", "Mode requested by an external smart home system.", "", 1, 5, 0, 3, 0, "RW",
          choices=[(0, "Normal"), (1, "Abwesend"), (2, "Urlaub"), (3, "Sparbetrieb")]),
        V("EXT-BLOCK", "External blocking", "Blocking input from the electricity supplier.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("CLOCK-H", "Clock hour", "Hour of the heat pump's clock.", "h", 1, 5, 0, 23, 0, "R"),
        V("UPTIME", "Time since power on", "Time since the control last started.", "s", 1, 8, 0, 4294967295, 0, "R"),
        V("SW-BUILD", "Software build", "Build number of the control software.", "", 1, 6, 0, 65535, 0, "R"),
        V("MODBUS-ADDR", "Modbus address", "Address of the heat pump on the Modbus line.", "", 1, 5, 1, 247, 1, "R"),
        V("LOG-INTERVAL", "Log interval", "Interval of the built-in log; '0' turns it off.", "s", 1, 6, 0, 3600, 5, "RW"),
        V("FILTER-REM", "Filter reminder", "Days until the particle filter should be checked.", "", 1, 6, 0, 365, 90, "RW"),
        V("OLD-COUNTER", "Legacy pulse counter", "Counter of the first control generation, kept for old loggers.", "", 1, 3, 0, 16777215, 0, "R", valid=1),
        V("BITFIELD-IO", "Relay bit field", "Relay outputs as bits, bit 0 first.", "", 1, 10, 0, 65535, 0, "R"),
        V("INSTALL-DATE", "Installation date", "Date when the heat pump was commissioned.", "", 1, 20, 0, 0, 0, "R"),
        V("SERIAL", "Serial number", "Serial number of the heat pump.", "", 1, 22, 0, 0, 0, "R"),
        V("SW-VERSION", "Software version", "Version of the control software as text.", "", 1, 23, 0, 0, 0, "R"),
        V("ALARM-LOG", "Alarm log", "Last ten alarms with date and time.", "", 1, 27, 0, 0, 0, "R"),
        V("SERVICE-CODE", "title missing", "", "", 1, 6, 0, 9999, 0, "RW"),
        V("SERVICE-TEST", "Title Missing", "Relay test of the service menu.", "", 1, 5, 0, 1, 0, "W"),
        V("SERVICE-LOCK", "TITLE MISSING", "Lock of the service menu.", "", 1, 5, 0, 1, 0, "RW", valid=2),
        V("SPARE-1", "", "Reserved.", "", 1, 6, 0, 0, 0, "R", desc=""),
        V("SPARE-2", "", "Reserved.", "", 1, 2, 0, 0, 0, "W"),
        V("BLANK-TITLE", " ", "Reserved for a display text.", "", 1, 5, 0, 1, 0, "R"),
        V("OBSOLETE-1", "Old hot water sensor (obsolete)", "Replaced by BT7.", DEG, 10, 2, -300, 1000, 0, "R", valid=1),
        V("OBSOLETE-2", "Old degree minutes (obsolete)", "Replaced by DM.", "DM", 1, 2, -3000, 3000, 0, "RW", valid=3),
        V("SERVICE-ONLY", "Service counter", "Readable by the service tool only.", "", 1, 8, 0, 9999999, 0, "R", valid=3),
        V("CHECKED", "Commissioning checked", "Set once the installer has checked the installation.", "", 1, 5, 0, 1, 0, "RW", valid=2),
        V("INT-1", "Internal value 1", "Used by the control only.", "", 1, 6, 0, 65535, 0, "-", desc=None),
        V("INT-2", "Internal value 2", "Used by the control only.", "", 1, 6, 0, 65535, 0, "-"),
        V("NO-INFO", "Display contrast", None, "", 1, 5, 0, 100, 50, "W"),
        V("NO-UNIT", "Display brightness", "Brightness of the display.", None, 1, 5, 0, 100, 80, "W"),
        V("ZERO-DIV", "Heating curve slope factor", "Factor of the heating curve slope; stored without a divisor.", "", 0, 5, 0, 15, 9, "W"),
        V("ZERO-DIV-2", "Heat meter pulses", "Pulses of the external heat meter; stored without a divisor.", "", 0, 8, 0, 99999999, 0, "R"),
        V("STEP-5", "Night setback", "Lowering of the room temperature at night, in steps of 0.5 \u00b0C.", DEG, 10, 1, -100, 0, -20, "W", step=5),
        V("QUOTE", "Heat pump's own operating mode", "Shown as \"Aus\" on the display while the heat pump is blocked; see 'External blocking'.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("ADD-STEP[{}]", "Additional heat power {}", "Electrical power of additional heat {}.", "kW", 100, 6, 0, 900, 0, "W", over=["step 1", "step 2", "step 3", "step 4", "step 5", "step 6", "step 7"]),
        V("ALARM-LOG[{}]", "Logged alarm {}", "Alarm number of entry {} of the alarm log, the newest first.", "", 1, 6, 0, 999, 0, "R", over=["1", "2", "3", "4", "5", "6", "7", "8", "9", "10"]),
        V("BT30", "Thermostat BT30", "State of the thermostat of the immersion heater.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("HW-DEMAND", "Hot water demand", "Hot water charging is wanted.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("HW-CHARGE-TIME", "Hot water charge time", "Minutes of the present hot water charge.", "min", 1, 6, 0, 600, 0, "R"),
        V("HW-MAX-TIME", "Max hot water charge time", "Longest time hot water may charge while heating is wanted.", "min", 1, 6, 5, 180, 20, "W"),
        V("HEAT-MAX-TIME", "Max heating time", "Longest time heating may run while hot water is wanted.", "min", 1, 6, 5, 180, 40, "W"),
        V("COMP-MIN-OFF", "Min compressor off time", "Shortest pause between two compressor starts.", "min", 1, 6, 5, 60, 20, "W"),
        V("COMP-MAX-HEAT", "Max compressor frequency heating", "Highest compressor frequency while heating.", "Hz", 1, 6, 20, 120, 100, "W"),
        V("COMP-MAX-HW", "Max compressor frequency hot water", "Highest compressor frequency while charging hot water.", "Hz", 1, 6, 20, 120, 90, "W"),
        V("COMP-MIN", "Min compressor frequency", "Lowest compressor frequency.", "Hz", 1, 6, 10, 60, 20, "W"),
        V("HEAT-STOP", "Stop heating above", "No heating above this outdoor temperature.", DEG, 10, 2, 100, 350, 170, "W"),
        V("ADD-STOP", "Stop additional heat above", "No additional heat above this outdoor temperature.", DEG, 10, 2, -250, 400, 50, "W"),
        V("ADD-DELAY", "Additional heat delay", "Time the control waits before it steps up additional heat.", "min", 1, 6, 0, 240, 60, "W"),
        V("OUT-FILTER", "Outdoor temp. filter time", "Hours over which the outdoor temperature is averaged.", "h", 1, 5, 0, 48, 24, "W"),
        V("SUPPLY-AVG", "Avg. supply temp. 24 h", "Supply temperature averaged over the last 24 h.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("RETURN-AVG", "Avg. return temp. 24 h", "Return temperature averaged over the last 24 h.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("DELTA-T", "Supply/return difference", "Supply temperature minus return temperature.", DEG, 10, 2, -300, 300, 0, "R"),
        V("VOLT-L1", "Mains voltage L1", "Voltage of phase 1.", "V", 10, 6, 0, 3000, 0, "R"),
        V("VOLT-L2", "Mains voltage L2", "Voltage of phase 2.", "V", 10, 6, 0, 3000, 0, "R"),
        V("VOLT-L3", "Mains voltage L3", "Voltage of phase 3.", "V", 10, 6, 0, 3000, 0, "R"),
        V("MAINS-FREQ", "Mains frequency", "Frequency of the mains supply.", "Hz", 100, 6, 4500, 5500, 5000, "R"),
        V("HW-CIRC", "Hot water circulation", "Runs the hot water circulation pump on a timer.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("HW-CIRC-ON", "Hot water circulation run time", "Minutes the circulation pump runs in each interval.", "min", 1, 5, 1, 60, 3, "W"),
        V("HW-CIRC-PERIOD", "Hot water circulation interval", "Minutes between two starts of the circulation pump.", "min", 1, 5, 5, 60, 15, "W"),
        V("HW-TODAY", "Hot water energy today", "Heat delivered for hot water since midnight.", "kWh", 100, 6, 0, 60000, 0, "R"),
        V("HEAT-TODAY", "Heating energy today", "Heat delivered for heating since midnight.", "kWh", 100, 6, 0, 60000, 0, "R"),
        V("STANDBY", "Standby", "Stops heating and hot water; frost protection stays on.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("LANG", "Display language", "Language of the display.", "", 1, 5, 0, 5, 0, "W",
          choices=[(0, "English"), (1, "Deutsch"), (2, "Svenska"), (3, "Fran\u00e7ais"), (4, "Espa\u00f1ol"), (5, "\u010ce\u0161tina")]),
        V("TEMP-UNIT", "Temperature unit", "Unit shown on the display.", "", 1, 5, 0, 1, 0, "W", choices=[(0, "\u00b0C"), (1, "\u00b0F")]),
    ]),
    ("climate", 41001, [
        V("BT2[{}]", "Supply temp. {}", "Supply temperature of climate system {}.", DEG, 10, 2, -300, 1000, 0, "R", over=CLIMATE),
        V("BT50[{}]", "Room temp. {}", "Room temperature of climate system {} from the room sensor BT50.", DEG, 10, 2, -300, 600, 0, "R", over=CLIMATE),
        V("CALC-S[{}]", "Calculated supply temp. {}", "Supply temperature the heating curve asks for in climate system {}.", DEG, 10, 2, 0, 800, 0, "R", over=CLIMATE),
        V("ROOM-SET[{}]", "Room temp. set point {}", "Room temperature wanted in climate system {}.", DEG, 10, 2, 50, 350, 200, "RW", over=CLIMATE),
        V("CURVE[{}]", "Heating curve {}", "Slope of the heating curve of climate system {}.", "", 1, 5, 0, 15, 9, "W", over=CLIMATE),
        V("OFFSET[{}]", "Heating offset {}", "Parallel shift of the heating curve of climate system {}.", "", 1, 1, -10, 10, 0, "RW", over=CLIMATE),
        V("MIN-SUPPLY[{}]", "Min supply temp. {}", "Lowest supply temperature of climate system {}.", DEG, 10, 2, 50, 700, 200, "W", over=CLIMATE),
        V("MAX-SUPPLY[{}]", "Max supply temp. {}", "Highest supply temperature of climate system {}; lower it for floor heating.", DEG, 10, 2, 50, 800, 600, "W", over=CLIMATE),
        V("ROOM-FACTOR[{}]", "Room sensor factor {}", "How much the room temperature of climate system {} moves the supply temperature.", "", 10, 5, 0, 60, 20, "W", over=CLIMATE),
        V("SHUNT[{}]", "Shunt position {}", "Opening of the mixing valve of climate system {}.", "%", 1, 5, 0, 100, 0, "R", over=CLIMATE),
        V("GP-S[{}]", "Circulation pump {}", "Circulation pump of climate system {}.", "", 1, 5, 0, 1, 0, "R", over=CLIMATE, choices=ON_OFF),
    ]),
    ("module", 44001, [
        V("EB-STATE[{}]", "Compressor state {}", "Operating state of the compressor of module {}.", "", 1, 5, 0, 200, 20, "R", over=MODULES, choices=COMPRESSOR_STATE),
        V("EB-FREQ[{}]", "Compressor frequency {}", "Frequency of the compressor of module {}.", "Hz", 10, 6, 0, 1200, 0, "R", over=MODULES),
        V("EB-BT3[{}]", "Return temp. {}", "Return temperature of module {}.", DEG, 10, 2, -300, 1000, 0, "R", over=MODULES),
        V("EB-BT12[{}]", "Condenser out {}", "Condenser out temperature of module {}.", DEG, 10, 2, -300, 1000, 0, "R", over=MODULES),
        V("EB-BT14[{}]", "Hot gas temp. {}", "Hot gas temperature of module {}.", DEG, 10, 2, -300, 1400, 0, "R", over=MODULES),
        V("EB-BT17[{}]", "Suction gas {}", "Suction gas temperature of module {}.", DEG, 10, 2, -300, 1000, 0, "R", over=MODULES),
        V("EB-HP[{}]", "High pressure {}", "Refrigerant high pressure of module {}.", "bar", 10, 6, 0, 500, 0, "R", over=MODULES),
        V("EB-LP[{}]", "Low pressure {}", "Refrigerant low pressure of module {}.", "bar", 10, 6, 0, 300, 0, "R", over=MODULES),
        V("EB-STARTS[{}]", "Compressor starts {}", "Starts of the compressor of module {}.", "", 1, 8, 0, 9999999, 0, "R", over=MODULES),
        V("EB-TIME[{}]", "Operating time {}", "Operating time of the compressor of module {}.", "h", 1, 8, 0, 9999999, 0, "R", over=MODULES),
        V("EB-ENERGY[{}]", "Energy used {}", "Electrical energy used by module {}.", "kWh", 10, 8, 0, 99999999, 0, "R", over=MODULES),
        V("EB-ALARM[{}]", "Alarm {}", "Alarm number of module {}; 0 when there is none.", "", 1, 6, 0, 999, 0, "R", over=MODULES),
        V("EB-BLOCK[{}]", "Block compressor {}", "Keeps the compressor of module {} off.", "", 1, 5, 0, 1, 0, "RW", over=MODULES, choices=ON_OFF),
        V("EB-GP1[{}]", "Charge pump speed {}", "Speed of the charge pump of module {}.", "%", 1, 5, 0, 100, 0, "R", over=MODULES),
        V("EB-PRIO[{}]", "Module priority {}", "Order in which module {} starts; 0 starts first.", "", 1, 5, 0, 7, 0, "W", over=MODULES),
    ]),
    ("ground", 42001, [
        V("BT10", "Brine in BT10", "Temperature of the brine coming from the borehole.", DEG, 10, 2, -300, 600, 0, "R"),
        V("BT11", "Brine out BT11", "Temperature of the brine going back to the borehole.", DEG, 10, 2, -300, 600, 0, "R"),
        V("GP2-SPEED", "Brine pump speed GP2", "Speed of the brine pump.", "%", 1, 5, 0, 100, 0, "R"),
        V("GP2-MAN", "Brine pump speed, manual", "Fixed speed of the brine pump when manual speed is on.", "%", 1, 5, 1, 100, 75, "W"),
        V("BRINE-MIN", "Min brine out temp.", "The compressor stops when the brine out temperature falls below this.", DEG, 10, 2, -140, 150, -80, "W"),
        V("BRINE-ALARM", "Brine alarm temp.", "Brine in temperature that raises an alarm.", DEG, 10, 2, -140, 150, -80, "W"),
        V("BRINE-DELTA", "Brine delta T", "Difference between brine in and brine out.", DEG, 10, 2, 0, 150, 0, "R"),
        V("BRINE-PRESS", "Brine pressure BP8", "Pressure of the brine circuit.", "bar", 100, 6, 0, 400, 0, "R"),
        V("BRINE-FLOW", "Brine flow BF2", "Flow of the brine circuit.", "l/min", 10, 6, 0, 1500, 0, "R"),
        V("BRINE-PUMP-ON", "Brine pump continuous", "Runs the brine pump also while the compressor stands.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("PASSIVE-COOL", "Passive cooling", "Cools the house with the borehole, without the compressor.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("COLLECTOR", "Collector type", "Borehole or ground loop.", "", 1, 5, 0, 1, 0, "W", choices=[(0, "Erdsonde"), (1, "Erdkollektor")]),
    ]),
    ("air", 46001, [
        V("OU-BT28", "Outdoor unit ambient BT28", "Outdoor temperature at the outdoor unit.", DEG, 10, 2, -500, 600, 0, "R"),
        V("OU-BT16", "Evaporator temp. BT16", "Temperature of the evaporator of the outdoor unit.", DEG, 10, 2, -500, 600, 0, "R"),
        V("OU-FAN", "Outdoor unit fan speed", "Speed of the fan in the outdoor unit.", "%", 1, 5, 0, 100, 0, "R"),
        V("OU-FAN-RPM", "Outdoor unit fan", "Revolutions of the outdoor fan.", "rpm", 1, 6, 0, 2000, 0, "R"),
        V("OU-DEFROST", "Defrosting", "The outdoor unit defrosts its evaporator.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("OU-DEFROST-N", "Number of defrosts", "Defrosts since installation.", "", 1, 8, 0, 9999999, 0, "R"),
        V("OU-DEFROST-MAN", "Manual defrost", "Starts one defrost now.", "", 1, 5, 0, 1, 0, "W"),
        V("OU-STOP", "Stop temp. compressor", "The compressor stops below this outdoor temperature.", DEG, 10, 2, -250, -50, -200, "W"),
        V("OU-HEATER", "Drip tray heater", "Heating cable of the drip tray.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("OU-SILENT", "Silent mode", "Lowers compressor speed and fan noise.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("OU-CURRENT", "Outdoor unit current", "Current taken by the outdoor unit.", "A", 10, 6, 0, 400, 0, "R"),
        V("OU-INV-TEMP", "Inverter temp.", "Temperature of the inverter board.", DEG, 10, 2, -300, 1200, 0, "R"),
        V("OU-EEV", "Expansion valve position", "Opening of the electronic expansion valve.", "%", 10, 6, 0, 1000, 0, "R"),
        V("OU-ADDR", "Outdoor unit address", "Address of the outdoor unit on its bus.", "", 1, 5, 1, 8, 1, "R"),
    ]),
    ("cooling", 43001, [
        V("COOL-START", "Start cooling at", "Cooling starts above this outdoor temperature.", DEG, 10, 2, 150, 400, 250, "W"),
        V("COOL-SUPPLY", "Cooling supply temp.", "Supply temperature wanted while cooling.", DEG, 10, 2, 50, 300, 180, "W"),
        V("COOL-ROOM", "Room temp. cooling", "Room temperature above which cooling starts.", DEG, 10, 2, 150, 350, 250, "RW"),
        V("COOL-DM", "Cooling degree minutes", "Cooling need of the house.", "DM", 1, 2, -3000, 3000, 0, "R"),
        V("COOL-TIME", "Cooling operating time", "Time spent cooling.", "h", 1, 8, 0, 9999999, 0, "R"),
        V("COOL-DEW", "Dew point guard", "Keeps the cooling supply above the dew point.", "", 1, 5, 0, 1, 1, "W", choices=ON_OFF),
        V("COOL-HUM", "Relative humidity BT74", "Humidity in the room measured by BT74.", "%", 10, 6, 0, 1000, 0, "R"),
        V("COOL-QN", "Cooling valve QN12", "Position of the cooling/heating valve.", "", 1, 5, 0, 1, 0, "R", choices=[(0, "Heizung"), (1, "K\u00fchlen")]),
    ]),
    ("pool", 43101, [
        V("POOL-BT51", "Pool temp. BT51", "Temperature of the pool water.", DEG, 10, 2, 0, 500, 0, "R"),
        V("POOL-START", "Pool start temp.", "Pool heating starts below this temperature.", DEG, 10, 2, 50, 350, 220, "W"),
        V("POOL-STOP", "Pool stop temp.", "Pool heating stops at this temperature.", DEG, 10, 2, 50, 350, 240, "W"),
        V("POOL-ON", "Pool heating", "Heats the pool.", "", 1, 5, 0, 1, 0, "RW", choices=ON_OFF),
        V("POOL-TIME", "Pool operating time", "Time spent heating the pool.", "h", 1, 8, 0, 9999999, 0, "R"),
        V("POOL-MAX", "Max pool compressor share", "Largest share of the compressor power for the pool.", "%", 1, 5, 10, 100, 100, "W"),
    ]),
    ("ventilation", 45001, [
        V("BT20", "Exhaust air temp. BT20", "Temperature of the air taken from the house.", DEG, 10, 2, -300, 500, 0, "R"),
        V("BT21", "Vented air temp. BT21", "Temperature of the air leaving the heat pump.", DEG, 10, 2, -300, 500, 0, "R"),
        V("FAN-SPEED", "Exhaust fan speed", "Speed of the exhaust air fan.", "%", 1, 5, 0, 100, 0, "R"),
        V("FAN-STEP", "Fan speed, normal", "Fan step used normally.", "", 1, 5, 0, 4, 2, "RW", choices=FAN_STEPS),
        V("FAN-STEP-1", "Fan speed 1", "Fan speed of step 1.", "%", 1, 5, 0, 100, 30, "W"),
        V("FAN-STEP-2", "Fan speed 2", "Fan speed of step 2.", "%", 1, 5, 0, 100, 60, "W"),
        V("FAN-STEP-3", "Fan speed 3", "Fan speed of step 3.", "%", 1, 5, 0, 100, 80, "W"),
        V("FAN-BOOST", "Forced ventilation", "Runs the fan at the highest step for the set time.", "min", 1, 6, 0, 240, 0, "RW"),
        V("AIRFLOW", "Air flow", "Volume of exhaust air.", "m\u00b3/h", 1, 6, 0, 800, 0, "R"),
        V("NIGHT-COOL", "Night cooling", "Cools the house with cool night air.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("HUM[{}]", "Humidity {}", "Relative humidity in ventilation {}.", "%", 10, 6, 0, 1000, 0, "R", over=ZONES),
        V("CO2[{}]", "CO2 level {}", "Carbon dioxide in ventilation {}.", "ppm", 1, 6, 0, 5000, 0, "R", over=ZONES),
        V("DAMPER[{}]", "Damper {}", "Opening of the damper of ventilation {}.", "%", 1, 5, 0, 100, 0, "RW", over=ZONES),
        V("ZONE-TEMP[{}]", "Zone temp. {}", "Air temperature in ventilation {}.", DEG, 10, 2, -300, 500, 0, "R", over=ZONES),
    ]),
    ("solar", 43201, [
        V("SOL-BT53", "Solar panel temp. BT53", "Temperature of the solar collector.", DEG, 10, 2, -400, 2000, 0, "R"),
        V("SOL-BT54", "Solar coil temp. BT54", "Temperature at the solar coil of the tank.", DEG, 10, 2, -300, 1000, 0, "R"),
        V("SOL-PUMP", "Solar pump", "Solar circulation pump.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("SOL-MODE", "Solar charging", "Where the solar heat goes.", "", 1, 5, 0, 3, 1, "RW", choices=SOLAR_MODE),
        V("SOL-DELTA-ON", "Solar start difference", "The solar pump starts when the panel is this much warmer than the tank.", DEG, 10, 5, 10, 400, 80, "W"),
        V("SOL-DELTA-OFF", "Solar stop difference", "The solar pump stops below this difference.", DEG, 10, 5, 10, 400, 40, "W"),
        V("SOL-ENERGY", "Solar energy", "Heat gathered by the solar panels.", "kWh", 10, 8, 0, 99999999, 0, "R"),
    ]),
    ("boiler", 43301, [
        V("BOIL-ON", "Gas boiler", "The gas boiler is running.", "", 1, 5, 0, 1, 0, "R", choices=ON_OFF),
        V("BOIL-START", "Start gas boiler below", "The gas boiler takes over below this outdoor temperature.", DEG, 10, 2, -300, 100, -100, "W"),
        V("BOIL-SUPPLY", "Gas boiler supply temp.", "Supply temperature of the gas boiler.", DEG, 10, 2, 0, 900, 0, "R"),
        V("BOIL-TIME", "Gas boiler operating time", "Time the gas boiler has run.", "h", 1, 8, 0, 9999999, 0, "R"),
        V("BOIL-PRICE", "Gas price ratio", "Price of gas against electricity; decides which heat source is cheaper.", "%", 1, 6, 10, 500, 100, "W"),
    ]),
    ("energy", 42101, [
        V("EN-HEAT-OUT", "Energy produced heating", "Heat delivered for heating since installation.", "kWh", 10, 8, 0, 99999999, 0, "R"),
        V("EN-HW-OUT", "Energy produced hot water", "Heat delivered for hot water since installation.", "kWh", 10, 8, 0, 99999999, 0, "R"),
        V("EN-HEAT-IN", "Energy used heating", "Electrical energy used for heating since installation.", "kWh", 10, 8, 0, 99999999, 0, "R"),
        V("EN-HW-IN", "Energy used hot water", "Electrical energy used for hot water since installation.", "kWh", 10, 8, 0, 99999999, 0, "R"),
        V("EN-ADD", "Energy used additional heat", "Electrical energy used by the immersion heater.", "kWh", 10, 8, 0, 99999999, 0, "R"),
        V("EN-TOTAL", "Total energy used", "All electrical energy used; \"0\" after a reset.", "kWh", 100, 8, 0, 4294967295, 0, "R"),
        V("EN-RESET", "Reset energy meters", "Sets every energy meter back to 0.", "", 1, 5, 0, 1, 0, "W"),
        V("EN-SCOP", "Seasonal COP", "Heat produced divided by electrical energy used.", "", 100, 6, 0, 1000, 0, "R"),
        V("EN-PULSES", "Energy meter pulses per kWh", "Pulses per kWh of the external electricity meter.", "", 1, 6, 1, 10000, 1000, "W"),
    ]),
    ("schedule", 48001, [
        V("SCH-HEAT-ON", "Heating schedule", "Uses the heating schedule.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("SCH-HEAT-DAY[{}]", "Heating schedule day {}", "Week day of heating schedule period {}.", "", 1, 5, 0, 7, 7, "W", over=["1", "2", "3", "4"], choices=WEEKDAY),
        V("SCH-HEAT-START[{}]", "Heating schedule start {}", "Start of heating schedule period {}, in minutes after midnight.", "min", 1, 6, 0, 1439, 360, "W", over=["1", "2", "3", "4"]),
        V("SCH-HEAT-STOP[{}]", "Heating schedule stop {}", "End of heating schedule period {}, in minutes after midnight.", "min", 1, 6, 0, 1439, 1320, "W", over=["1", "2", "3", "4"]),
        V("SCH-HEAT-ADJ[{}]", "Heating schedule adjustment {}", "Change of the room temperature in period {}.", DEG, 10, 1, -100, 100, 0, "W", over=["1", "2", "3", "4"]),
        V("SCH-HW-ON", "Hot water schedule", "Uses the hot water schedule.", "", 1, 5, 0, 1, 0, "W", choices=ON_OFF),
        V("SCH-HW-START[{}]", "Hot water schedule start {}", "Start of hot water schedule period {}, in minutes after midnight.", "min", 1, 6, 0, 1439, 300, "W", over=["1", "2", "3", "4"]),
        V("SCH-HW-STOP[{}]", "Hot water schedule stop {}", "End of hot water schedule period {}, in minutes after midnight.", "min", 1, 6, 0, 1439, 420, "W", over=["1", "2", "3", "4"]),
        V("SCH-HW-MODE[{}]", "Hot water schedule mode {}", "Hot water mode in period {}.", "", 1, 5, 0, 2, 1, "W", over=["1", "2", "3", "4"], choices=HW_MODE),
    ]),
]

# The demo line-up: (model number, long name, features, climate systems, compressor modules, zones).
# Model numbers are not in name order, as in the maker's files.
MODELS = [
    (12, "Zerla Terravia T1245-12 PC Ground Source", {"ground", "cooling", "pool", "energy", "schedule"}, 4, 1, 0),
    (14, "Zerla Terravia T1255-16 Ground Source Inverter", {"ground", "energy", "schedule"}, 4, 1, 0),
    (3, "Zerla Calora C1155-6 Compact Ground Source with Hot Water Tank", {"ground"}, 1, 1, 0),
    (27, "Zerla Aquatherm A2040-8 Air/Water Monobloc", {"air", "energy"}, 2, 1, 0),
    (5, "Zerla Aquatherm A2120-16 Air/Water Split with Active Cooling", {"air", "cooling", "energy", "schedule"}, 4, 1, 0),
    (19, "Zerla Ventora V750 Exhaust Air Heat Pump with Supply Air Module", {"ventilation", "energy"}, 2, 1, 8),
    (8, "Zerla Magnum M1345-60 Ground Source Cascade, up to 8 modules", {"ground", "cooling", "pool", "energy", "schedule"}, 4, 8, 0),
    (31, "Zerla Solhus S1145-8 Hybrid Air/Water with Gas Boiler and Solar", {"air", "solar", "boiler", "energy"}, 2, 1, 0),
]

# A few variables carry the low ids of the first control generation.
LOW_IDS = {"ALARM": 1, "SW-BUILD": 3, "MODBUS-ADDR": 7, "BT1": 12, "SMART-HOME": 47, "EXT-BLOCK": 99}

# Limits of the types that Modbus cannot carry: (type, name, step, div, def, max, min).
DEFAULTS = [
    (20, "date", 1, 1, 0, 99991231, 19700101),
    (20, "INSTALL-DATE", 1, 1, 20100101, 20991231, 20000101),
    (21, "time", 1, 1, 0, 235959, 0),
    (22, "text", 1, 1, 0, 32, 0),
    (22, "SERIAL", 1, 1, 0, 14, 0),
    (23, "version", 1, 100, 100, 9999, 100),
    (24, "ipv4", 1, 1, 0, 4294967295, 0),
    (25, "mac", 1, 1, 0, 0, 0),
    (26, "bitfield", 1, 1, 0, 65535, 0),
    (27, "alarmlog", 1, 1, 0, 10, 0),
    (28, "schedule", 15, 1, 0, 1439, 0),
    (29, "curve", 1, 10, 0, 800, -300),
    (30, "counter64", 1, 10, 0, 9223372036854775807, 0),
    (31, "float", 1, 1000, 0, 1000000, -1000000),
    (32, "reserved", 0, 0, 0, 0, 0),
]

MODE_FLAGS = {"R": (0, 1), "W": (1, 0), "RW": (1, 1), "-": (0, 0)}


def sql_text(value):
    if value is None:
        return "NULL"
    return "'" + value.replace("'", "''") + "'"


def expand(rng):
    """The variables as (id, feature, index or None, row fields), ids ascending within each section."""
    variables = []
    for feature, first_id, families in CATALOGUE:
        next_id = first_id
        for f in families:
            labels = f.get("over")
            parts = range(len(labels)) if labels else [None]
            title = "|".join(f["title"].format(l) for l in labels) if labels else f["title"]
            info = f["info"]
            if labels and info is not None:
                info = "|".join(info.format(l) for l in labels)
            for index in parts:
                name = f["name"].format(index) if labels else f["name"]
                vid = LOW_IDS.get(name, next_id)
                if vid == next_id:
                    next_id += 1 + (rng.below(4) if rng.below(3) == 0 else 0)
                setable, loggable = MODE_FLAGS[f["mode"]]
                row = (vid, name, title, info, f.get("desc", GROUPS[feature]), f["unit"], f.get("step", 1), f["div"], f["min"],
                       f["max"], f["defv"], f["size"], f.get("valid", 0), setable, loggable)
                variables.append((vid, feature, index, row, f.get("choices")))
    return variables


def belongs(model, feature, index):
    _, _, features, climate, modules, zones = model
    if feature == "core":
        return True
    if feature == "climate":
        return index < climate
    if feature == "module":
        return index < modules
    if feature not in features:
        return False
    return feature != "ventilation" or index is None or index < zones


def generate():
    rng = Prng(0x2617)
    variables = expand(rng)
    ids = [v[0] for v in variables]
    assert len(ids) == len(set(ids)), "duplicate variable id"

    out = []
    out.append("-- Demo variable database: an invented Zerla line-up of %d models and %d variables." % (len(MODELS), len(variables)))
    out.append("-- Generated by tools/gen_demo_data.py from its catalogue; edit the catalogue and run it again")
    out.append("-- (python3 tools/gen_demo_data.py) instead of editing these rows. Packed with resources/schema.sql.")
    out.append("")
    out.append("BEGIN;")
    out.append("")
    out.append("-- Models")
    for model in MODELS:
        out.append("INSERT INTO models VALUES (%d, %s);" % (model[0], sql_text(model[1])))
    out.append("")
    out.append("-- Variables: id, name, title, info, desc, unit, step, div, min, max, def, size, validVar, setable, loggable")
    for _, _, _, row, _ in variables:
        out.append("INSERT INTO vars VALUES (%s);" % ", ".join(
            sql_text(v) if isinstance(v, str) or v is None else str(v) for v in row))
    out.append("")
    out.append("-- Enumerated values: variable id, value, title")
    for vid, _, _, _, choices in variables:
        for value, title in choices or []:
            out.append("INSERT INTO choices VALUES (%d, %d, %s);" % (vid, value, sql_text(title)))
    out.append("")
    out.append("-- Variables of each model")
    for model in MODELS:
        members = [v[0] for v in variables if belongs(model, v[1], v[2])]
        out.append("-- %s: %d variables" % (model[1], len(members)))
        pairs = ["(%d, %d)" % (vid, model[0]) for vid in members]
        lines = [", ".join(pairs[i:i + 8]) for i in range(0, len(pairs), 8)]
        out.append("INSERT INTO linkTable VALUES\n  " + ",\n  ".join(lines) + ";")
    out.append("")
    out.append("-- Limits of the types that Modbus cannot carry: type, name, step, div, def, max, min")
    for row in DEFAULTS:
        out.append("INSERT INTO defaults VALUES (%d, %s, %d, %d, %d, %d, %d);" % (row[0], sql_text(row[1]), *row[2:]))
    out.append("")
    out.append("COMMIT;")
    return "\n".join(out) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "demo_data.sql")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(generate())


if __name__ == "__main__":
    main()
