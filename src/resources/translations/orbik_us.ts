<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>DebugDialog</name>
    <message>
        <source>Dialog</source>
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
        <source>EMPTY</source>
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
        <source>ORBIK APP HAS DETECTED THAT THERE HAS BEEN
 CHANGES TO YOUR "HARDWARE SETUP MENU LABELLING"
 SINCE THIS STORED ROUTING WAS CREATED.

THIS MEANS BY PROCEEDING TO RECALL THIS ROUTING,
 YOUR CURRENT "HARDWARE SETUP MENU LABELLING"
 WILL REVERT BACK TO THE PREVIOUS "LABELLING"
 WHEN THIS STORED ROUTING WAS ORIGINALLY CREATED.

IT IS HIGHLY RECOMMENDED THAT YOU SELECT CANCEL
 AND BACK UP YOUR HARDWARE SETUP LIST BY CHOOSING “EXPORT”
 TO PREFERRED LOCATION ON YOUR COMPUTER
 PRIOR TO PROCEEDING WITH RECALLING THIS STORED ROUTING.</source>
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
        <source>DON'T SAVE</source>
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
</context>
</TS>
