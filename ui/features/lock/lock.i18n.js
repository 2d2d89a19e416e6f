// The texts of the lock screen and the PIN windows, in Luganda and Kiswahili.
'use strict';

TindoI18n.add('screens', {
  'Enter your PIN to open it': { lg: 'Wandiika PIN yo okugiggulawo', sw: 'Weka PIN yako kuifungua' },
  'That PIN is not right. Try again.': { lg: 'PIN eyo si ntuufu. Ddamu ogezeeko.', sw: 'PIN hiyo si sahihi. Jaribu tena.' },
  'Open with your recovery code': { lg: 'Ggulawo ne koodi yo ey\'okuzzaawo', sw: 'Fungua kwa msimbo wako wa kurejesha' },
  'Type the code you wrote down when you set the PIN, then choose a new PIN.': {
    lg: 'Wandiika koodi gye wawandiika bwe wateekawo PIN, olwo olonde PIN empya.',
    sw: 'Andika msimbo uliouandika ulipoweka PIN, kisha chagua PIN mpya.',
  },
  'New PIN': { lg: 'PIN empya', sw: 'PIN mpya' },
  'Open Tindo': { lg: 'Ggulawo Tindo', sw: 'Fungua Tindo' },
  'Back to PIN': { lg: 'Ddayo ku PIN', sw: 'Rudi kwenye PIN' },
  'Lost the code too? Ask Velmora support': { lg: 'Ne koodi yabula? Saba obuyambi bwa Velmora', sw: 'Umepoteza msimbo pia? Omba msaada wa Velmora' },
  'Reset with Velmora support': { lg: 'Kyusa PIN ng\'oyambibwa Velmora', sw: 'Weka upya kwa msaada wa Velmora' },
  'Velmora checks that it is really you, then sends a reset code.': {
    lg: 'Velmora ekakasa nti ddala ggwe, olwo n\'ekuweereza koodi ey\'okukyusa.',
    sw: 'Velmora inahakikisha kuwa ni wewe kweli, kisha inatuma msimbo wa kuweka upya.',
  },
  'Send your reset request to Velmora on WhatsApp.': {
    lg: 'Weereza Velmora okusaba kwo ku WhatsApp.',
    sw: 'Tuma ombi lako la kuweka upya kwa Velmora kwenye WhatsApp.',
  },
  'Send request on WhatsApp': { lg: 'Weereza okusaba ku WhatsApp', sw: 'Tuma ombi kwenye WhatsApp' },
  'Copy the request instead': { lg: 'Oba koppa okusaba', sw: 'Au nakili ombi' },
  'Type the reset code Velmora sends back, and choose a new PIN.': {
    lg: 'Wandiika koodi Velmora gy\'ekuddiza, olonde PIN empya.',
    sw: 'Andika msimbo ambao Velmora inakutumia, na uchague PIN mpya.',
  },
  'Choose a new PIN of 4 to 6 digits.': { lg: 'Londa PIN empya ey\'ennamba 4 okutuuka ku 6.', sw: 'Chagua PIN mpya ya tarakimu 4 hadi 6.' },
  'Tindo is open. Your new PIN is saved.': { lg: 'Tindo eguddwawo. PIN yo empya eterekeddwa.', sw: 'Tindo imefunguliwa. PIN yako mpya imehifadhiwa.' },
  'That recovery code is not right. Check each letter.': {
    lg: 'Koodi eyo si ntuufu. Kebera buli nnukuta.',
    sw: 'Msimbo huo si sahihi. Kagua kila herufi.',
  },
  'That reset code is not right. Copy it exactly as Velmora sent it.': {
    lg: 'Koodi ey\'okukyusa si ntuufu. Giwandiike nga Velmora bwe yagiweereza.',
    sw: 'Msimbo wa kuweka upya si sahihi. Uandike sawasawa kama Velmora ilivyoutuma.',
  },
  'Request copied. Send it to Velmora support.': {
    lg: 'Okusaba kukoppeddwa. Kuweereze eri obuyambi bwa Velmora.',
    sw: 'Ombi limenakiliwa. Litume kwa msaada wa Velmora.',
  },
  'Could not copy. Use the WhatsApp button.': { lg: 'Tekisobose kukoppa. Kozesa eppeesa lya WhatsApp.', sw: 'Imeshindikana kunakili. Tumia kitufe cha WhatsApp.' },
  'Your PIN changed. Type it, then turn fingerprint on again in Settings.': {
    lg: 'PIN yo yakyuka. Giwandiike, olwo oddemu okuggulawo engalo mu Nteekateeka.',
    sw: 'PIN yako imebadilika. Iandike, kisha washa tena alama ya kidole kwenye Mipangilio.',
  },
  'Fingerprints on this phone changed. Type your PIN, then turn fingerprint on again in Settings.': {
    lg: 'Engalo eziri ku ssimu eno zaakyuka. Wandiika PIN yo, olwo oddemu okuggulawo engalo mu Nteekateeka.',
    sw: 'Alama za vidole kwenye simu hii zimebadilika. Weka PIN yako, kisha washa tena alama ya kidole kwenye Mipangilio.',
  },
  'Write down your recovery code': { lg: 'Wandiika koodi yo ey\'okuzzaawo', sw: 'Andika msimbo wako wa kurejesha' },
  'Your data file is now locked with your PIN. If you forget the PIN, this code opens Tindo and lets you choose a new one.': {
    lg: 'Fayiro y\'ebitabo byo kaakano esibiddwa ne PIN yo. Bw\'oneerabira PIN, koodi eno eggulawo Tindo n\'ekuleka olonde PIN empya.',
    sw: 'Faili yako ya data sasa imefungwa kwa PIN yako. Ukisahau PIN, msimbo huu unafungua Tindo na kukuwezesha kuchagua PIN mpya.',
  },
  'Tindo shows this code only once.': { lg: 'Tindo eraga koodi eno omulundi gumu gwokka.', sw: 'Tindo inaonyesha msimbo huu mara moja tu.' },
  'Write it on paper and keep it away from this computer.': {
    lg: 'Giwandiike ku lupapula era olukuume wala ne kompyuta eno.',
    sw: 'Uandike kwenye karatasi na uuweke mbali na kompyuta hii.',
  },
  'Write it on paper and keep it away from this phone.': {
    lg: 'Giwandiike ku lupapula era olukuume wala n\'essimu eno.',
    sw: 'Uandike kwenye karatasi na uuweke mbali na simu hii.',
  },
  'If you lose the PIN and this code, Velmora support can reset the PIN after checking that it is you.': {
    lg: 'Bw\'obula PIN ne koodi eno, obuyambi bwa Velmora busobola okukyusa PIN nga bumaze okukakasa nti ggwe.',
    sw: 'Ukipoteza PIN na msimbo huu, msaada wa Velmora unaweza kuweka PIN upya baada ya kuhakikisha kuwa ni wewe.',
  },
  'Without the PIN and without this code, nobody can open your books, not even Velmora.': {
    lg: 'Awatali PIN era awatali koodi eno, tewali asobola kuggulawo bitabo byo, wadde Velmora.',
    sw: 'Bila PIN na bila msimbo huu, hakuna anayeweza kufungua daftari zako, hata Velmora.',
  },
  'I have written it down': { lg: 'Ngiwandiise', sw: 'Nimeuandika' },
  'Copied': { lg: 'Kikoppeddwa', sw: 'Imenakiliwa' },
  'Could not copy. Write it down.': { lg: 'Tekisobose kukoppa. Giwandiike.', sw: 'Imeshindikana kunakili. Uandike.' },
  'Change PIN': { lg: 'Kyusa PIN', sw: 'Badilisha PIN' },
  'Current PIN': { lg: 'PIN eriwo kati', sw: 'PIN ya sasa' },
  'New PIN (4 to 6 digits)': { lg: 'PIN empya (ennamba 4 okutuuka ku 6)', sw: 'PIN mpya (tarakimu 4 hadi 6)' },
  'Type it again': { lg: 'Ddamu okiwandiike', sw: 'Andika tena' },
  'Open with fingerprint': { lg: 'Ggulawo n\'engalo', sw: 'Fungua kwa alama ya kidole' },
  'Optional. Uses the fingerprint already saved on this phone. The PIN still works.': {
    lg: 'Si kya tteeka. Ekozesa engalo eyaterekebwa dda ku ssimu eno. PIN yo ekyakola.',
    sw: 'Si lazima. Inatumia alama ya kidole iliyokwisha hifadhiwa kwenye simu hii. PIN bado inafanya kazi.',
  },
  'Your recovery code stays the same.': { lg: 'Koodi yo ey\'okuzzaawo tekyuka.', sw: 'Msimbo wako wa kurejesha unabaki ule ule.' },
  'The PIN also locks your data file, so your books cannot be read without it. Next, Tindo shows a recovery code to write down. It opens Tindo if you forget the PIN.': {
    lg: 'PIN era esiba fayiro y\'ebitabo byo, ebitabo byo ne bitasobola kusomebwa awatali yo. Oluvannyuma, Tindo ekulaga koodi ey\'okuzzaawo gy\'ojja okuwandiika. Eggulawo Tindo bw\'oneerabira PIN.',
    sw: 'PIN pia inafunga faili yako ya data, hivyo daftari zako haziwezi kusomwa bila hiyo. Kisha, Tindo inaonyesha msimbo wa kurejesha wa kuandika. Unafungua Tindo ukisahau PIN.',
  },
  'Save PIN': { lg: 'Tereka PIN', sw: 'Hifadhi PIN' },
  'Locking your books\u2026': { lg: 'Nsiba ebitabo byo\u2026', sw: 'Inafunga daftari zako\u2026' },
  'PIN saved': { lg: 'PIN eterekeddwa', sw: 'PIN imehifadhiwa' },
  'PIN saved. Fingerprint on.': { lg: 'PIN eterekeddwa. Engalo ziggule.', sw: 'PIN imehifadhiwa. Alama ya kidole imewashwa.' },
  'A PIN is 4 to 6 digits': { lg: 'PIN eba ya nnamba 4 okutuuka ku 6', sw: 'PIN ni tarakimu 4 hadi 6' },
  'The two PINs are not the same': { lg: 'PIN ebbiri tezifaanagana', sw: 'PIN mbili hazifanani' },
  'Tindo asks for your PIN each time it opens.': { lg: 'Tindo ekusaba PIN yo buli lw\'eggulwawo.', sw: 'Tindo inaomba PIN yako kila inapofunguliwa.' },
  'Your data file is locked with it too, so your books cannot be read without the PIN or your recovery code.': {
    lg: 'Fayiro y\'ebitabo byo nayo esibiddwa nayo, ebitabo byo ne bitasobola kusomebwa awatali PIN oba koodi yo ey\'okuzzaawo.',
    sw: 'Faili yako ya data pia imefungwa kwayo, hivyo daftari zako haziwezi kusomwa bila PIN au msimbo wako wa kurejesha.',
  },
  'If you lose both, Velmora support can reset the PIN after checking that it is you.': {
    lg: 'Bw\'obibula byombi, obuyambi bwa Velmora busobola okukyusa PIN nga bumaze okukakasa nti ggwe.',
    sw: 'Ukipoteza vyote viwili, msaada wa Velmora unaweza kuweka PIN upya baada ya kuhakikisha kuwa ni wewe.',
  },
  'Your PIN locks the screen only. Someone who copies the data file could still read it.': {
    lg: 'PIN yo esiba olupapula lwokka. Omuntu akoppa fayiro y\'ebitabo akyasobola okugisoma.',
    sw: 'PIN yako inafunga skrini tu. Mtu anayenakili faili ya data bado anaweza kuisoma.',
  },
  'Lock the data file too': { lg: 'Siba ne fayiro y\'ebitabo', sw: 'Funga faili ya data pia' },
  'Lock now': { lg: 'Siba kaakano', sw: 'Funga sasa' },
  'New recovery code': { lg: 'Koodi empya ey\'okuzzaawo', sw: 'Msimbo mpya wa kurejesha' },
  'Remove PIN': { lg: 'Ggyawo PIN', sw: 'Ondoa PIN' },
  'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this computer and locks the data file, so your books cannot be read without it.': {
    lg: 'Teekawo PIN ey\'ennamba 4 okutuuka ku 6. Eziyiza abalala okuyingira mu Tindo ku kompyuta eno era esiba fayiro y\'ebitabo, ebitabo byo ne bitasobola kusomebwa awatali yo.',
    sw: 'Weka PIN ya tarakimu 4 hadi 6. Inazuia watu wengine kuingia Tindo kwenye kompyuta hii na inafunga faili ya data, hivyo daftari zako haziwezi kusomwa bila hiyo.',
  },
  'Set a PIN of 4 to 6 digits. It keeps other people out of Tindo on this phone and locks the data file, so your books cannot be read without it.': {
    lg: 'Teekawo PIN ey\'ennamba 4 okutuuka ku 6. Eziyiza abalala okuyingira mu Tindo ku ssimu eno era esiba fayiro y\'ebitabo, ebitabo byo ne bitasobola kusomebwa awatali yo.',
    sw: 'Weka PIN ya tarakimu 4 hadi 6. Inazuia watu wengine kuingia Tindo kwenye simu hii na inafunga faili ya data, hivyo daftari zako haziwezi kusomwa bila hiyo.',
  },
  'Enter your PIN': { lg: 'Wandiika PIN yo', sw: 'Weka PIN yako' },
  'Enter your current PIN': { lg: 'Wandiika PIN yo eriwo kati', sw: 'Weka PIN yako ya sasa' },
  'Lock the data file': { lg: 'Siba fayiro y\'ebitabo', sw: 'Funga faili ya data' },
  'Make a new recovery code? The old code stops working.': {
    lg: 'Okole koodi empya ey\'okuzzaawo? Koodi enkadde ejja kulekera awo okukola.',
    sw: 'Utengeneze msimbo mpya wa kurejesha? Msimbo wa zamani utaacha kufanya kazi.',
  },
  'New code': { lg: 'Koodi empya', sw: 'Msimbo mpya' },
  'PIN removed': { lg: 'PIN eggyiddwawo', sw: 'PIN imeondolewa' },
  'Fingerprint on': { lg: 'Engalo ziggule', sw: 'Alama ya kidole imewashwa' },
  'Fingerprint off': { lg: 'Engalo ziggyiddwako', sw: 'Alama ya kidole imezimwa' },
  'That PIN is not right': { lg: 'PIN eyo si ntuufu', sw: 'PIN hiyo si sahihi' },
  'Fingerprint could not be turned on': { lg: 'Engalo tezisobose kuggulwawo', sw: 'Alama ya kidole haikuweza kuwashwa' },
  'Touch the fingerprint reader instead of typing the PIN. The PIN still works. Nothing leaves this phone.': {
    lg: 'Kwata ekisoma engalo mu kifo ky\'okuwandiika PIN. PIN ekyakola. Tewali kiva ku ssimu eno.',
    sw: 'Gusa kisomaji cha alama ya kidole badala ya kuandika PIN. PIN bado inafanya kazi. Hakuna kinachotoka kwenye simu hii.',
  },
});
