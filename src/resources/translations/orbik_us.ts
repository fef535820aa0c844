<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>AboutDialog</name>
    <message>
        <source>VERSION %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE DETAILS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK SERIES CONTROL SOFTWARE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DESIGNED AND BUILT BY TARSEL AUDIO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL RIGHTS RESERVED</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DebugDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HardwareDetailsMenu</name>
    <message>
        <source>HARDWARE DETAILS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SERIAL #</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIRMWARE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STATUS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNKNOWN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REMOVE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HardwareSetupDialog</name>
    <message>
        <source>Import Hardware List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware List (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMPORT HARDWARE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS FILE IS NOT A READABLE HARDWARE LIST:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Hardware List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXPORT HARDWARE LIST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE HARDWARE LIST COULD NOT BE WRITTEN TO:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V MASTER BYPASS (ENABLE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V MASTER BYPASS (DISABLE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER
CAPABILITIES ON THE ENTIRE ORBIK SYSTEM.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO DISABLE 48V PHANTOM POWER
CAPABILITIES ON THE ENTIRE ORBIK SYSTEM.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE SETUP MENU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V ALLOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIGITAL RACK NUMBERS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;48V MASTER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Window Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR ALL PATHS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BANK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRONT INPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRONT OUTPUTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MUTE ALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLEEPING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AWAKE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DONE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROUTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ABOUT ORBIK APP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOFTWARE UPDATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FIRMWARE UPDATE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIGITAL MANUAL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESTORE TO FACTORY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTACT SUPPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VN SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUICKSTRIP SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALWAYS ON TOP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>QUIT APPLICATION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TRY FOR FREE 
14 DAYS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>M</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REMOVING EMPTY DIGITAL RACK SPACES ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE TRYING TO REMOVE EMPTY DIGITAL RACK SPACES
WHILE THERE IS AN ACTIVATE ROUTING PRESENT. PLEASE
REMOVE THE ACTIVE PRESENT ROUTING IN ORDER TO MINIMIZE
RACK SPOTS BACK TO THE DEFAULT 10 AVAILABLE SPACES.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear all paths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR THIS PATH WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO CLEAR THIS PATH.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR ALL PATHS WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO CLEAR ALL AVAILABLE
PATHS. ARE YOUR SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP DETECTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ORBIK APP HAS DETECTED THAT YOU HAVE MULTIPLE ORBIK
SERIES MODELS CONNECTED TO THE ORBIK APP SOFTWARE.
PLEASE NOTE IF YOU EXPERIENCE ROUTING OR RECALL ERRORS
AFTER UPDATING TO 3.0, PLEASE CONFIRM THAT YOUR MULTI-UNIT
SETUP IS IN THE CORRECT ORBIK UNIT ORDER

IF YOU REQUIRE FURTHER ASSISTANCE
PLEASE CONTACT TARSEL AUDIO SUPPORT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULTI-UNIT MENU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OVERWRITE EXISTING ROUTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO OVERWRITE EXISTING SAVED ROUTING.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELETE EXISTING SAVED ROUTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO DELETE THIS EXISTING SAVED ROUTING.
ARE YOU SURE YOU WANT TO CONTINUE?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OVERWRITE EXISTING ROUTING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO OVERWRITE EXISTING ROUTING.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OVERWRITE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXPORT ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELECT ROUTING TO BE EXPORTED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ROUTING CHANGED WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CURRENT ROUTING HAS BEEN CHANGED.
DO YOU WANT TO SAVE CHANGES?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISCARD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STORED ROUTING WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESTORE TO FACTORY DEFAULT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO RESTORE YOUR ORBIK APP SOFTWARE
TO ITS ORIGINAL FACTORY DEFAULT SETTINGS.
THIS WILL DELETE ALL YOUR USER SETTINGS &amp; PREFERENCES,
HARDWARE LISTS &amp; STORED ROUTINGS. THIS CANNOT BE UNDONE.
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK RESTORED TO ITS FACTORY DEFAULT SETTINGS.
TARSEL ORBIK APPLICATION WILL SHUTDOWN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SHUTDOWN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE ACTIVATE ROUTING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU CURRENTLY HAVE AN ACTIVE ROUTING SETUP. DID YOU WANT
TO SAVE THIS ROUTING BEFORE CLOSING THE APPLICATION?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DON&apos;T SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SOFTWARE UPGRADE AVAILABLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is an available update for the Tarsel Audio ORBIK APP.
Please proceed to the Settings Menu and select “Software Update” to navigate to the downloads page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLEEP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STAY AWAKE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLEEP/WAKE SETTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AUDIO DETECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE SAVED TO:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECALL ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS FILE CANNOT BE READ AS A ROUTING:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Routings (*.%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import routing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IMPORT ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE IMPORTED TO:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export routing as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TARSEL AUDIO MESSAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOSE MESSAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK ZO SLEEP NOTIFICATION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOUR ORBIK ZO SYSTEM IS ABOUT TO GO TO SLEEP DUE TO INACTIVITY.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRONT INPUT OUTPUT ENGAGED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ORBIK SYSTEM HAS DETECTED THAT THE FRONT I/O OF THE
HARDWARE HAS BEEN ENGAGED. PLEASE NOTE %1
ON THE REAR OF THE UNIT ARE NO LONGER FUNCTIONING AND HAVE
BEEN REPLACED BY THE FRONT I/O JACKS UNTIL DISENGAGED.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETTINGS NOT SAVED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE SETTINGS COULD NOT BE WRITTEN TO:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELETE ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE DELETED:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMPTY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WEB PAGE ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE PAGE COULD NOT BE OPENED IN A WEB BROWSER.
PLEASE VISIT:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/host_signal_on.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/host_signal_off.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK APP HAS DETECTED THAT THERE HAS BEEN
 CHANGES TO YOUR &quot;HARDWARE SETUP MENU LABELLING&quot;
 SINCE THIS STORED ROUTING WAS CREATED.

THIS MEANS BY PROCEEDING TO RECALL THIS ROUTING,
 YOUR CURRENT &quot;HARDWARE SETUP MENU LABELLING&quot;
 WILL REVERT BACK TO THE PREVIOUS &quot;LABELLING&quot;
 WHEN THIS STORED ROUTING WAS ORIGINALLY CREATED.

IT IS HIGHLY RECOMMENDED THAT YOU SELECT CANCEL
 AND BACK UP YOUR HARDWARE SETUP LIST BY CHOOSING “EXPORT”
 TO PREFERRED LOCATION ON YOUR COMPUTER
 PRIOR TO PROCEEDING WITH RECALLING THIS STORED ROUTING.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <comment>routing bar button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE LIST NOT SAVED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE HARDWARE LIST COULD NOT BE WRITTEN TO THE SETTINGS FILE.
PLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RENAME ROUTING ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A FILE OF THIS NAME ALREADY EXISTS:
%1
THE ROUTING KEEPS ITS NAME.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE ROUTING COULD NOT BE RENAMED TO:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COUNTDOWN: %1 SECONDS UNTIL SLEEP MODE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNDO NOT POSSIBLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REDO NOT POSSIBLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS STEP CANNOT BE UNDONE NOW: SINCE IT WAS MADE,
SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN
LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT
OF THE SYSTEM. NOTHING HAS BEEN CHANGED.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS STEP CANNOT BE REDONE NOW: SINCE IT WAS UNDONE,
SOME OF ITS GEAR HAS MOVED, LOST ITS PLACE OR BEEN
LOCKED, OR ITS UNIT LACKS THE POSITION OR IS OUT
OF THE SYSTEM. NOTHING HAS BEEN CHANGED.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MenuWidget</name>
    <message>
        <source>REMOVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNBYPASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BYPASS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MultiunitDialog</name>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MULTI-UNIT SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COLOR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SN#</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUT/OUTPUT PASSES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNIT COLOR ASSIGNMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRONT I/O TOGGLE CONTROLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK #1 UNIT (ONLY)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL UNITS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/NoModelSelected.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/NoModelSelected Disabled.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/NoModelSelected no padding.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MODEL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreferencesDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEFAULT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MEDIUM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LARGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 HOURS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8 HOURS (DEFAULT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>12 HOURS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24 HOURS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEVER AUTO SLEEP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE FAN CONTROL:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LANGUAGE PREFERENCES:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIGITAL RACK SPACE FONTS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>APPLICATION SCALE SIZE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FRONT I/O PREFERENCE:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLEEP/WAKE FUNCTION:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CYCLING FAN(DEFAULT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOW SPEED CONSTANT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MEDIUM SPEED CONSTANT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMERGENCY FAN ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK APP LANGUAGE SELECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN ORDER TO CHANGE THE LANGUAGE PREFERENCE,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE
 NEW LANGUAGE SELECTION TO TAKE FULL EFFECT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK APP FONT TYPE SELECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN ORDER TO CHANGE THE FONT TYPE,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE
 NEW FONT SELECTION TO TAKE FULL EFFECT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK APP SCALE SIZE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IN ORDER TO RESIZE THE ORBIK APP APPLICATION,
 A RELAUNCH OF THE SOFTWARE IS REQUIRED FOR THE NEW
 SCALE SIZE TO TAKE FULL EFFECT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREFERENCES NOT SAVED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THE PREFERENCES COULD NOT BE WRITTEN TO THE SETTINGS FILE.
PLEASE CHECK THAT IT CAN BE WRITTEN AND TRY AGAIN.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL ORBIK MODELS ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL ORBIK KE SYSTEMS - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK KE - %1 - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL ORBIK RA SYSTEMS - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK RA - %1 - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL ORBIK ZO SYSTEMS - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK ZO - %1 - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL ORBIK SYSTEMS - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORBIK - %1 - ONLY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RESTORE ALL WARNING NOTIFICATION PROMPTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>THIS ACTION WILL RESTORE ALL
 NOTIFICATION PROMPTS IN THE ORBIK APP SOFTWARE
BACK TO THEIR ORIGINAL DEFAULT SETTING. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;UNASSIGNED&quot; RACK SPACES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;FRONT I/O TOGGLE&quot; CONTROLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;CLEAR ALL&quot; PATHS BUTTON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;BANK PATHS&quot; BUTTON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;UNDO/REDO&quot; CONTROLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;QUICK STRIP&quot; CONTROLS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISPLAY &quot;HARDWARE CHANNEL NUMBERS&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    MASTER 48V PHANTOM POWER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    AUTO-DISPLAY &quot;48V ICON&quot; DETECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    ALL MENU AND BUTTON ANIMATIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    AUTO SLEEP/WAKE OZO WITH APP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    DISABLE EXT.48V RED LED (ORBIK HARDWARE)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    ALLOW 48V RECALL IN STORED ROUTINGS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -   IGNORE VN CONNECTIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>   -    RESTORE ALL PROMPT NOTIFICATIONS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USER PREFERENCES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PREFERENCES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUSTOMIZE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DIN(DEFAULT)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DO NOT SHOW AGAIN</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QDevice</name>
    <message>
        <source>SEND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RECEIVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUSTOM USER I/O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DENY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALLOW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V ERROR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU CANNOT ENABLE 48V PHANTOM POWER ON AN OUTPUT.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLOSE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V PHANTOM POWER DISABLED FOR THIS PATH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE TRYING TO ENABLE 48V PHANTOM POWER ON A PATH THAT HAS
BEEN DENIED ACCESS BY THE USER. IF YOU BELIEVE THIS IS INCORRECT
PLEASE OPEN THE HARDWARE SETUP MENU TO CHANGE PERMISSIONS.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PROCEED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>48V PHANTOM POWER WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YOU ARE ABOUT TO ENABLE 48V PHANTOM POWER
ARE YOU SURE YOU WANT TO PROCEED?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%L1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PAIR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/lock.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>:/images/unlock.png</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceFilePrompt</name>
    <message>
        <source>OVERWRITE EXISTING FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A FILE NAMED %1 ALREADY EXISTS.
DO YOU WANT TO REPLACE IT?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>REPLACE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SignalDetectionMenu</name>
    <message>
        <source>AUDIO DETECTION MENU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELECT DEVICE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SELECT CHANNELS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHANNELS (%1 - %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 DEVICE SN# %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Unit</name>
    <message>
        <source>UNASSIGNED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INDEPENDENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CUSTOM USER I/O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[4 - SEND/RETURN PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[4 - SEND *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[4 - RECEIVE *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[8 - SEND/RETURN PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[8 - SEND *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[8 - RECEIVE *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[16 - SEND/RETURN PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[16 - SEND *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[16 - RECEIVE *ONLY* PASSES]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS/OUTPUTS %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OUTPUTS %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INPUTS %1-%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VNSetupMenu</name>
    <message>
        <source>HARDWARE INDEX LABEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VN SETUP MENU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE SETUP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HARDWARE INPUT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIGNAL TYPE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>600Ω</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADJUST</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LEVEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NO VN DEVICES FOUND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*PLEASE CONNECT YOUR VN DEVICE
USING A USB CABLE TO YOUR COMPUTER.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDIT NAME</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>quickStripSetupMenu</name>
    <message>
        <source>QUICKSTRIP SELECTION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UNASSIGNED</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
