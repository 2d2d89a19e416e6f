// The language layer. The page is drawn in English; after anything is put into the document,
// every visible text and input hint that is a key of its word tables is swapped for the chosen
// language, and "(UGX)" in labels shows the owner's currency. A text missing from the tables
// stays English.
(function () {
  'use strict';

  // Keyed by the English text exactly as it shows on screen, without blanks around it.
  const WORDS = {
    // Menu and tabs
    'Overview': { lg: 'Ebiriwo', sw: 'Muhtasari' },
    'Transactions': { lg: "Entambula y'ensimbi", sw: 'Miamala' },
    'Quick sale': { lg: 'Okutunda amangu', sw: 'Mauzo ya haraka' },
    'Mobile Money SMS': { lg: 'SMS za Mobile Money', sw: 'SMS za Mobile Money' },
    'Money owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Owed': { lg: 'Ebbanja', sw: 'Madeni' },
    'Forecast': { lg: 'Okuteebereza', sw: 'Utabiri' },
    'Business report': { lg: 'Lipoota ya bizinensi', sw: 'Ripoti ya biashara' },
    'Orders': { lg: 'Ebyalagiddwa', sw: 'Oda' },
    'Ask Tindo': { lg: 'Buuza Tindo', sw: 'Uliza Tindo' },
    'Budgets': { lg: 'Embalirira', sw: 'Bajeti' },
    'Bills & Goals': { lg: "Ebisale n'ebiruubirirwa", sw: 'Bili na Malengo' },
    'Accounts': { lg: 'Akawunti', sw: 'Akaunti' },
    'History': { lg: 'Ebyafaayo', sw: 'Historia' },
    'Help': { lg: 'Obuyambi', sw: 'Msaada' },
    'Settings': { lg: 'Enteekateeka', sw: 'Mipangilio' },
    'More': { lg: 'Ebirala', sw: 'Zaidi' },
    'Add': { lg: 'Yongerako', sw: 'Ongeza' },
    'All accounts': { lg: 'Akawunti zonna', sw: 'Akaunti zote' },
    'Add transaction': { lg: 'Wandiika ensimbi', sw: 'Ongeza muamala' },
    '\u2212 Expense': { lg: '\u2212 Ensaasaanya', sw: '\u2212 Matumizi' },
    '+ Income': { lg: '+ Ensimbi eziyingidde', sw: '+ Mapato' },
    'Track every shilling': { lg: 'Manya buli siringi', sw: 'Fuatilia kila shilingi' },

    // Overview
    'Total balance': { lg: 'Ensimbi zonna eziriwo', sw: 'Salio lote' },
    'Money in': { lg: 'Ensimbi eziyingidde', sw: 'Pesa iliyoingia' },
    'Money out': { lg: 'Ensimbi ezifulumye', sw: 'Pesa iliyotoka' },
    'Left this month': { lg: 'Ezisigadde omwezi guno', sw: 'Iliyobaki mwezi huu' },
    'Owed to you': { lg: "Ensimbi z'obanja", sw: 'Unazodai' },
    'Business income': { lg: 'Enyingiza ya bizinensi', sw: 'Mapato ya biashara' },
    'Where the money went': { lg: 'Ensimbi gye zaagenda', sw: 'Pesa ilikokwenda' },
    'Who you paid most': { lg: 'Gwe wasasula ennyo', sw: 'Uliyemlipa zaidi' },
    'What Tindo noticed': { lg: "Tindo ky'erabye", sw: 'Tindo ilichogundua' },
    'Business vs personal': { lg: "Bizinensi n'eby'awaka", sw: 'Biashara dhidi ya binafsi' },
    'Daily spending': { lg: 'Ensaasaanya eya buli lunaku', sw: 'Matumizi ya kila siku' },
    'Mobile Money fees': { lg: 'Ebisale bya Mobile Money', sw: 'Ada za Mobile Money' },
    'Coming up': { lg: 'Ebijja', sw: 'Yanayokuja' },
    'Overdue': { lg: 'Ebiyise ku nnaku', sw: 'Imechelewa' },
    'All bills': { lg: 'Ebisale byonna', sw: 'Bili zote' },
    'See who owes you': { lg: 'Laba abakubanja', sw: 'Tazama wanaokudai' },
    'Nothing spent yet this month.': { lg: 'Tewannaba kusaasaanya mwezi guno.', sw: 'Bado hujatumia pesa mwezi huu.' },

    // The Add window and common words
    'Business': { lg: 'Bizinensi', sw: 'Biashara' },
    'Personal': { lg: "Eby'awaka", sw: 'Binafsi' },
    'Category': { lg: 'Ekika', sw: 'Aina' },
    'Date': { lg: 'Olunaku', sw: 'Tarehe' },
    'Note': { lg: 'Ekiwandiiko', sw: 'Maelezo' },
    'Account': { lg: 'Akawunti', sw: 'Akaunti' },
    'From account': { lg: 'Okuva ku akawunti', sw: 'Kutoka akaunti' },
    'To account': { lg: 'Okudda ku akawunti', sw: 'Kwenda akaunti' },
    'Move money': { lg: 'Tambuza ensimbi', sw: 'Hamisha pesa' },
    'Mobile money fee': { lg: 'Ekisale kya mobile money', sw: 'Ada ya mobile money' },
    'Transaction ID': { lg: "Ennamba y'okusasula", sw: 'Namba ya muamala' },
    'Optional': { lg: 'Si kya tteeka', sw: 'Si lazima' },
    'Save': { lg: 'Tereka', sw: 'Hifadhi' },
    'Cancel': { lg: 'Sazaamu', sw: 'Ghairi' },
    'Close': { lg: 'Ggalawo', sw: 'Funga' },
    'Edit': { lg: 'Kyusa', sw: 'Hariri' },
    'Change': { lg: 'Kyusa', sw: 'Badilisha' },
    'Delete': { lg: 'Sangulawo', sw: 'Futa' },
    'Open': { lg: 'Ggulawo', sw: 'Fungua' },
    'Send': { lg: 'Weereza', sw: 'Tuma' },
    'Copy': { lg: 'Koppa', sw: 'Nakili' },
    'Undo': { lg: 'Zzaayo', sw: 'Tendua' },
    'Mark paid': { lg: 'Kisasuddwa', sw: 'Imelipwa' },
    'Record payment': { lg: 'Wandiika okusasula', sw: 'Rekodi malipo' },
    'Turn on': { lg: 'Ggulawo', sw: 'Washa' },
    'Turn off': { lg: 'Ggyako', sw: 'Zima' },
    'Unlock': { lg: 'Ggulawo', sw: 'Fungua' },
    'Tindo is locked': { lg: 'Tindo esibiddwa', sw: 'Tindo imefungwa' },
    'Forgot your PIN?': { lg: 'Weerabidde PIN yo?', sw: 'Umesahau PIN yako?' },

    // Quick sale and credit book
    'Gave on credit': { lg: 'Mpadde ku bbanja', sw: 'Nimekopesha' },
    '+ Gave on credit': { lg: '+ Mpadde ku bbanja', sw: '+ Nimekopesha' },
    'Paid': { lg: 'Yasasudde', sw: 'Amelipa' },
    'Statement': { lg: 'Sitatimenti', sw: 'Taarifa' },
    'Stock came in': { lg: 'Ebyamaguzi bizze', sw: 'Mzigo umefika' },

    // Settings and help
    'Language and money': { lg: "Olulimi n'ensimbi", sw: 'Lugha na pesa' },
    'Language': { lg: 'Olulimi', sw: 'Lugha' },
    'Currency': { lg: 'Ensimbi', sw: 'Sarafu' },
    'Backup': { lg: "Kkopi ey'okwerinda", sw: 'Nakala rudufu' },
    'Back up now': { lg: 'Kola kkopi kati', sw: 'Hifadhi nakala sasa' },
    'Reminders': { lg: 'Okujjukiza', sw: 'Vikumbusho' },
    'Appearance': { lg: 'Endabika', sw: 'Mwonekano' },
    'PIN lock': { lg: 'Okusiba ne PIN', sw: 'Kufuli ya PIN' },
    'Set a PIN': { lg: 'Teekawo PIN', sw: 'Weka PIN' },
    'Your business': { lg: 'Bizinensi yo', sw: 'Biashara yako' },
    'Categories': { lg: 'Ebika', sw: 'Aina' },
    'Tindo in six steps': { lg: 'Tindo mu mitendera mukaaga', sw: 'Tindo kwa hatua sita' },
    'Talk to us': { lg: 'Yogera naffe', sw: 'Ongea nasi' },
    'Chat with us on WhatsApp': { lg: 'Yogera naffe ku WhatsApp', sw: 'Piga gumzo nasi kwenye WhatsApp' },
    'Good to know': { lg: 'Kirungi okumanya', sw: 'Vizuri kujua' },

    // The advisor chat
    'What would you like to know?': { lg: 'Oyagala kumanya ki?', sw: 'Ungependa kujua nini?' },
    'Type your question\u2026': { lg: 'Wandiika ekibuuzo kyo\u2026', sw: 'Andika swali lako\u2026' },
    'New chat': { lg: 'Emboozi empya', sw: 'Mazungumzo mapya' },
    'Past chats': { lg: "Emboozi ez'edda", sw: 'Mazungumzo ya zamani' },
    'Advisor settings': { lg: "Enteekateeka z'omuwabuzi", sw: 'Mipangilio ya mshauri' },
    'Thinking\u2026': { lg: 'Ndowooza\u2026', sw: 'Nafikiri\u2026' },
  };

  // The money pages' own texts (overview, transactions and the editor, accounts, budgets,
  // history, bills and goals), kept beside the frame's table and looked up after it.
  const MONEY_WORDS = {
    // Overview
    'Good morning': { lg: 'Wasuze otya', sw: 'Habari za asubuhi' },
    'Good afternoon': { lg: 'Osiibye otya', sw: 'Habari za mchana' },
    'Good evening': { lg: 'Osiibye otya', sw: 'Habari za jioni' },
    'This month': { lg: 'Omwezi guno', sw: 'Mwezi huu' },
    'Left': { lg: 'Ezisigaddewo', sw: 'Iliyobaki' },
    'Short by': { lg: 'Ebulako', sw: 'Upungufu' },
    'Your money': { lg: 'Ensimbi zo', sw: 'Pesa zako' },
    'Manage': { lg: 'Tegeka', sw: 'Simamia' },
    'Cash in hand': { lg: 'Ensimbi eziri mu ngalo', sw: 'Pesa taslimu mkononi' },
    'Counted by Tindo': { lg: 'Ebaliddwa Tindo', sw: 'Imehesabiwa na Tindo' },
    'Same as your last SMS': { lg: "Kye kimu n'obubaka bwo obusembayo", sw: 'Sawa na SMS yako ya mwisho' },
    'Where do you keep your money?': { lg: 'Ensimbi zo ozikuuma wa?', sw: 'Unaweka pesa zako wapi?' },
    'Add Cash, Mobile Money and Bank with what is in each today. Tindo then counts every shilling for you.': {
      lg: "Yongerako Cash, Mobile Money ne Bbanka n'ensimbi eziri mu buli kimu leero. Olwo Tindo ekubalira buli siringi.",
      sw: 'Ongeza Pesa taslimu, Mobile Money na Benki pamoja na kilichomo kwa kila moja leo. Kisha Tindo itakuhesabia kila shilingi.',
    },
    'Add my money': { lg: 'Yongerako ensimbi zange', sw: 'Ongeza pesa zangu' },
    'Your money helper. Ask in English, Luganda or Swahili.': {
      lg: 'Omuyambi wo ku nsimbi. Buuza mu Lungereza, Luganda oba Luswayiri.',
      sw: 'Msaidizi wako wa pesa. Uliza kwa Kiingereza, Kiganda au Kiswahili.',
    },
    'Ask about your money\u2026': { lg: 'Buuza ku nsimbi zo\u2026', sw: 'Uliza kuhusu pesa zako\u2026' },
    'Ask': { lg: 'Buuza', sw: 'Uliza' },
    'Where is my money going this month?': { lg: 'Ensimbi zange zigenda wa omwezi guno?', sw: 'Pesa zangu zinaenda wapi mwezi huu?' },
    'Can I afford my next bills? What should I do first?': {
      lg: 'Nsobola okusasula ebisale byange ebiddako? Nsooke kukola ki?',
      sw: 'Je, naweza kulipa bili zangu zijazo? Nianze na nini?',
    },
    'How can I grow my profit?': { lg: 'Nnyinza ntya okwongera ku magoba gange?', sw: 'Ninawezaje kukuza faida yangu?' },
    'Nobody owes you money right now': { lg: 'Tewali akulinako bbanja kati', sw: 'Hakuna anayekudai sasa hivi' },
    'Nothing is late': { lg: 'Tewali kikeereye', sw: 'Hakuna kilichochelewa' },
    'Add a few transactions and insights will appear here.': {
      lg: "Wandiika entambula ntono, n'ebyo Tindo by'erabye bijja kulabikira wano.",
      sw: 'Ongeza miamala michache na maarifa yataonekana hapa.',
    },
    'point at a bar to see the amount': { lg: 'teeka akasongezo ku kikondo olabe omuwendo', sw: 'elekeza kwenye mstari uone kiasi' },
    'Last 6 months': { lg: 'Emyezi 6 egiyise', sw: 'Miezi 6 iliyopita' },
    'In': { lg: 'Eziyingidde', sw: 'Iliyoingia' },
    'Out': { lg: 'Ezifulumye', sw: 'Iliyotoka' },
    'Business spending': { lg: 'Ensaasaanya ya bizinensi', sw: 'Matumizi ya biashara' },
    'Personal spending': { lg: "Ensaasaanya ey'awaka", sw: 'Matumizi binafsi' },
    'No bills in the next 45 days.': { lg: 'Tewali bisale mu nnaku 45 eziddako.', sw: 'Hakuna bili katika siku 45 zijazo.' },
    'Today': { lg: 'Leero', sw: 'Leo' },
    'Add a payee when you record spending to see this.': {
      lg: "Wandiika gw'osasudde bw'owandiika ensaasaanya olabe kino.",
      sw: 'Ongeza uliyemlipa unaporekodi matumizi ili uone hii.',
    },
    'Start with one transaction': { lg: "Tandika n'entambula emu", sw: 'Anza na muamala mmoja' },

    // Transactions and the editor
    'Export CSV': { lg: 'Fulumya CSV', sw: 'Hamisha CSV' },
    'Search payee, note or category\u2026': { lg: "Noonya gw'osasudde, ekiwandiiko oba ekika\u2026", sw: 'Tafuta aliyelipwa, maelezo au aina\u2026' },
    'All types': { lg: 'Entambula zonna', sw: 'Miamala yote' },
    'Expenses': { lg: 'Ensaasaanya', sw: 'Matumizi' },
    'Income': { lg: 'Enyingiza', sw: 'Mapato' },
    'Transfers': { lg: 'Okutambuza', sw: 'Uhamisho' },
    'Business + personal': { lg: "Bizinensi + eby'awaka", sw: 'Biashara + binafsi' },
    'Business only': { lg: 'Bizinensi zokka', sw: 'Biashara pekee' },
    'Personal only': { lg: "Eby'awaka byokka", sw: 'Binafsi pekee' },
    'All categories': { lg: 'Ebika byonna', sw: 'Aina zote' },
    'Details': { lg: 'Ebisingawo', sw: 'Undani' },
    'Amount': { lg: 'Omuwendo', sw: 'Kiasi' },
    'Moved money': { lg: 'Ensimbi ezitambuziddwa', sw: 'Pesa iliyohamishwa' },
    'Uncategorised': { lg: 'Tekiri mu kika', sw: 'Bila aina' },
    'Transfer': { lg: 'Okutambuza', sw: 'Uhamisho' },
    'No transactions match': { lg: 'Tewali ntambula ekwatagana', sw: 'Hakuna muamala unaolingana' },
    'Deleted': { lg: 'Kisanguddwawo', sw: 'Imefutwa' },
    'Saved': { lg: 'Kiterekeddwa', sw: 'Imehifadhiwa' },
    'Updated': { lg: 'Kikyusiddwa', sw: 'Imesasishwa' },
    'New transaction': { lg: 'Entambula empya', sw: 'Muamala mpya' },
    'Edit transaction': { lg: 'Kyusa entambula', sw: 'Hariri muamala' },
    'Into account': { lg: 'Okuyingira mu akawunti', sw: 'Kuingia akaunti' },
    'Paid to / received from': { lg: "Gw'osasudde / gw'ofunyeeko", sw: 'Uliyemlipa / uliyepokea kwake' },
    'e.g. Shell Ntinda, or a customer\'s name': { lg: "okug. Shell Ntinda, oba erinnya ly'omuguzi", sw: 'mf. Shell Ntinda, au jina la mteja' },
    'Business or personal?': { lg: "Bizinensi oba eby'awaka?", sw: 'Biashara au binafsi?' },
    'Fee and transaction ID': { lg: "Ekisale n'ennamba y'okusasula", sw: 'Ada na namba ya muamala' },
    'Save & add another': { lg: 'Tereka oyongereko endala', sw: 'Hifadhi uongeze mwingine' },
    'Read a receipt photo': { lg: 'Soma ekifaananyi kya lisiiti', sw: 'Soma picha ya risiti' },
    'Reading the receipt...': { lg: 'Nsoma lisiiti...', sw: 'Ninasoma risiti...' },
    'Filled in. Check it, then Save.': { lg: 'Kijjuziddwa. Kikebere, olwo Tereka.', sw: 'Imejazwa. Ikague, kisha Hifadhi.' },
    'Filled in. The date could not be read, so check it.': {
      lg: 'Kijjuziddwa. Olunaku terusomeddwa, kale lukebere.',
      sw: 'Imejazwa. Tarehe haikusomeka, kwa hiyo ikague.',
    },
    'Enter an amount': { lg: 'Wandiika omuwendo', sw: 'Weka kiasi' },
    'Pick a category': { lg: 'Londa ekika', sw: 'Chagua aina' },
    'Add an account first': { lg: 'Sooka oyongereko akawunti', sw: 'Kwanza ongeza akaunti' },
    'Tindo needs a place where the money comes from or goes to.': {
      lg: 'Tindo yeetaaga ekifo ensimbi gye ziva oba gye zigenda.',
      sw: 'Tindo inahitaji mahali pesa zinapotoka au zinapokwenda.',
    },

    // Accounts and categories
    '+ Account': { lg: '+ Akawunti', sw: '+ Akaunti' },
    'Where your money is kept. Check them against the real balance to find leaks.': {
      lg: "Ensimbi zo gye zikuumibwa. Zigeraageranye n'ezo ezaddala okuzuula eziwalampa.",
      sw: 'Mahali pesa zako zinapowekwa. Zilinganishe na salio halisi ili kugundua zinazovuja.',
    },
    'Starting balance': { lg: "Ensimbi z'otandise nazo", sw: 'Salio la mwanzo' },
    'Check': { lg: 'Kebera', sw: 'Kagua' },
    'Real balance now': { lg: 'Ensimbi ezaddala kati', sw: 'Salio halisi sasa' },
    'Perfect, it matches. Everything is recorded.': {
      lg: 'Kirungi nnyo, bikwatagana. Byonna biwandiikiddwa.',
      sw: 'Safi, inalingana. Kila kitu kimerekodiwa.',
    },
    'Record as untracked spending': { lg: "Wandiika ng'ensaasaanya etamanyiddwa", sw: 'Rekodi kama matumizi yasiyojulikana' },
    'Record as other income': { lg: "Wandiika ng'enyingiza endala", sw: 'Rekodi kama mapato mengine' },
    'New account': { lg: 'Akawunti empya', sw: 'Akaunti mpya' },
    'Edit account': { lg: 'Kyusa akawunti', sw: 'Hariri akaunti' },
    'Name': { lg: 'Erinnya', sw: 'Jina' },
    'Type': { lg: 'Ekika', sw: 'Aina' },
    'Mobile money': { lg: 'Ensimbi ku ssimu', sw: 'Pesa ya simu' },
    'e.g. Stanbic Bank, Savings box': { lg: "okug. Stanbic Bank, Akasanduuko k'okutereka", sw: 'mf. Stanbic Bank, Kisanduku cha akiba' },
    'The starting balance is what the account held before you started using Tindo.': {
      lg: "Ensimbi z'otandise nazo ze zaali mu akawunti nga tonnatandika kukozesa Tindo.",
      sw: 'Salio la mwanzo ni kiasi kilichokuwa kwenye akaunti kabla hujaanza kutumia Tindo.',
    },
    'Hide account': { lg: 'Kweka akawunti', sw: 'Ficha akaunti' },
    'Account saved': { lg: 'Akawunti eterekeddwa', sw: 'Akaunti imehifadhiwa' },
    'Account hidden': { lg: 'Akawunti ekwekeddwa', sw: 'Akaunti imefichwa' },
    'Balance updated': { lg: 'Bbalansi ekyusiddwa', sw: 'Salio limesasishwa' },
    'New category': { lg: 'Ekika ekipya', sw: 'Aina mpya' },
    'Edit category': { lg: 'Kyusa ekika', sw: 'Hariri aina' },
    'Colour': { lg: 'Langi', sw: 'Rangi' },
    'Monthly budget': { lg: 'Embalirira ya buli mwezi', sw: 'Bajeti ya kila mwezi' },
    '0 = no limit': { lg: '0 = tewali kkomo', sw: '0 = hakuna kikomo' },
    'Hide category': { lg: 'Kweka ekika', sw: 'Ficha aina' },
    'Category saved': { lg: 'Ekika kiterekeddwa', sw: 'Aina imehifadhiwa' },
    'Category hidden': { lg: 'Ekika kikwekeddwa', sw: 'Aina imefichwa' },

    // Budgets
    'Set a monthly limit for each kind of spending. Leave 0 for no limit.': {
      lg: "Teekawo ekkomo lya buli mwezi ku buli kika ky'ensaasaanya. Leka 0 bw'oba toyagala kkomo.",
      sw: 'Weka kikomo cha kila mwezi kwa kila aina ya matumizi. Acha 0 ikiwa hutaki kikomo.',
    },
    'Spent of your budgets': { lg: 'Ebisaasaanyiziddwa ku mbalirira zo', sw: 'Kilichotumika kwenye bajeti zako' },
    'No limit': { lg: 'Tewali kkomo', sw: 'Hakuna kikomo' },
    'Budget saved': { lg: 'Embalirira eterekeddwa', sw: 'Bajeti imehifadhiwa' },

    // History
    'Everything added, changed or deleted in Tindo on this device, newest first': {
      lg: 'Buli ekyayongerwako, ekyakyusibwa oba ekyasangulwawo mu Tindo ku kyuma kino, ebipya okusooka',
      sw: 'Kila kilichoongezwa, kubadilishwa au kufutwa kwenye Tindo katika kifaa hiki, vipya kwanza',
    },
    'Show': { lg: 'Laga', sw: 'Onyesha' },
    'Everything': { lg: 'Byonna', sw: 'Kila kitu' },
    'Clients': { lg: 'Bakasitoma', sw: 'Wateja' },
    'Bills': { lg: 'Ebisale', sw: 'Bili' },
    'Goals': { lg: 'Ebiruubirirwa', sw: 'Malengo' },
    'Invoices': { lg: 'Invoyisi', sw: 'Ankara' },
    'Added': { lg: 'Kyayongeddwako', sw: 'Imeongezwa' },
    'Changed': { lg: 'Kyakyusiddwa', sw: 'Imebadilishwa' },
    'Put back': { lg: 'Kizzeeyo', sw: 'Rudisha' },
    'Show older': { lg: 'Laga ebikadde', sw: 'Onyesha za zamani' },
    'Nothing here yet': { lg: 'Tewali kintu wano kati', sw: 'Bado hakuna kitu hapa' },
    'Each time you add, change or delete something, it shows up here.': {
      lg: "Buli lw'oyongerako, okyusa oba osangulawo ekintu, kirabikira wano.",
      sw: 'Kila unapoongeza, kubadilisha au kufuta kitu, kinaonekana hapa.',
    },

    // Bills and goals
    'Never be surprised by rent or a subscription again.': {
      lg: "Ppangisa oba ssente z'okwewandiisa tezikyakwekanga nate.",
      sw: 'Usishtukizwe tena na kodi ya nyumba au usajili.',
    },
    '+ Bill': { lg: '+ Ekisale', sw: '+ Bili' },
    '+ Goal': { lg: '+ Ekiruubirirwa', sw: '+ Lengo' },
    'Savings goals': { lg: "Ebiruubirirwa by'okutereka", sw: 'Malengo ya akiba' },
    'Due today': { lg: 'Kisasulwa leero', sw: 'Inalipwa leo' },
    'Once': { lg: 'Omulundi gumu', sw: 'Mara moja' },
    'Every month': { lg: 'Buli mwezi', sw: 'Kila mwezi' },
    'Every 3 months': { lg: 'Buli myezi 3', sw: 'Kila miezi 3' },
    'Every 6 months': { lg: 'Buli myezi 6', sw: 'Kila miezi 6' },
    'Every year': { lg: 'Buli mwaka', sw: 'Kila mwaka' },
    '+ Add money': { lg: '+ Yongerako ensimbi', sw: '+ Ongeza pesa' },
    'No bills yet': { lg: 'Tewannaba bisale', sw: 'Bado hakuna bili' },
    'Add rent, internet or a licence and Tindo reminds you before each one is due.': {
      lg: 'Yongerako ppangisa, intaneti oba layisinsi, Tindo ekujjukize nga buli kimu tekinnatuuka.',
      sw: 'Ongeza kodi, intaneti au leseni na Tindo itakukumbusha kabla ya kila moja kufika.',
    },
    'No goals yet': { lg: 'Tewannaba biruubirirwa', sw: 'Bado hakuna malengo' },
    'Add one for rent, a laptop or emergency savings.': {
      lg: "Yongerako ekya ppangisa, laptop oba okutereka okw'ebizibu ebigwawo.",
      sw: 'Ongeza moja kwa kodi, kompyuta ndogo au akiba ya dharura.',
    },
    'Goals are money you\'ve decided to set aside. Adding money to a goal doesn\'t move it between accounts. It reminds you that it\'s already promised.': {
      lg: "Ebiruubirirwa ze nsimbi z'osazeewo okuterekera ku bbali. Okwongera ensimbi ku kiruubirirwa tekuzitambuza wakati wa akawunti. Kikujjukiza nti zaasuubizibwa dda.",
      sw: 'Malengo ni pesa ulizoamua kuweka kando. Kuongeza pesa kwenye lengo hakuzihamishi kati ya akaunti. Kunakukumbusha kuwa zimeshaahidiwa.',
    },
    'New bill': { lg: 'Ekisale ekipya', sw: 'Bili mpya' },
    'Edit bill': { lg: 'Kyusa ekisale', sw: 'Hariri bili' },
    'e.g. Rent, Internet, Licence': { lg: 'okug. Ppangisa, Intaneti, Layisinsi', sw: 'mf. Kodi, Intaneti, Leseni' },
    'Next due': { lg: 'Kisasulwa ddi', sw: 'Tarehe ijayo ya kulipa' },
    'Repeats': { lg: 'Kiddiŋŋana', sw: 'Inajirudia' },
    'Business or personal': { lg: "Bizinensi oba eby'awaka", sw: 'Biashara au binafsi' },
    'e.g. USD 100': { lg: 'okug. USD 100', sw: 'mf. USD 100' },
    'Amount paid': { lg: 'Omuwendo ogusasuddwa', sw: 'Kiasi kilicholipwa' },
    'Paid from': { lg: 'Kisasuddwa okuva ku', sw: 'Imelipwa kutoka' },
    'This records the payment and moves the bill to its next due date.': {
      lg: "Kino kiwandiika okusasula era kisengula ekisale okudda ku lunaku lwakyo oluddako.",
      sw: 'Hii inarekodi malipo na kusogeza bili hadi tarehe yake ijayo.',
    },
    'New goal': { lg: 'Ekiruubirirwa ekipya', sw: 'Lengo jipya' },
    'Edit goal': { lg: 'Kyusa ekiruubirirwa', sw: 'Hariri lengo' },
    'e.g. Rent fund, New laptop': { lg: 'okug. Ensimbi za ppangisa, Laptop empya', sw: 'mf. Akiba ya kodi, Kompyuta mpya' },
    'Target (UGX)': { lg: 'Ekigendererwa (UGX)', sw: 'Lengo (UGX)' },
    'Already set aside': { lg: 'Ezimaze okuterekebwa', sw: 'Ulichokwisha weka kando' },
    'Deadline': { lg: 'Olunaku olusembayo', sw: 'Tarehe ya mwisho' },
    'Remove': { lg: 'Ggyawo', sw: 'Ondoa' },
    'Bill saved': { lg: 'Ekisale kiterekeddwa', sw: 'Bili imehifadhiwa' },
    'Bill removed': { lg: 'Ekisale kiggiddwawo', sw: 'Bili imeondolewa' },
    'Payment recorded': { lg: 'Okusasula kuwandiikiddwa', sw: 'Malipo yamerekodiwa' },
    'Goal saved': { lg: 'Ekiruubirirwa kiterekeddwa', sw: 'Lengo limehifadhiwa' },
    'Goal removed': { lg: 'Ekiruubirirwa kiggiddwawo', sw: 'Lengo limeondolewa' },
    'Added to goal': { lg: 'Kyongeddwa ku kiruubirirwa', sw: 'Imeongezwa kwenye lengo' },
  };

  // The texts of the welcome, the business window, the lock screen, the PIN and backup
  // windows, Help and Settings, kept apart from the core table above.
  const SCREEN_WORDS = {
    'What kind of business?': { lg: 'Bizinensi ya kika ki?', sw: 'Ni biashara ya aina gani?' },
    'Your name': { lg: 'Erinnya lyo', sw: 'Jina lako' },
    'Business phone': { lg: 'Essimu ya bizinensi', sw: 'Simu ya biashara' },
    'How customers pay you': { lg: 'Bakasitoma bwe bakusasula', sw: 'Jinsi wateja wanavyokulipa' },
    '\u201cHow customers pay you\u201d is printed on invoices and payment reminders. Everything here stays on this device.': {
      lg: '\u201cBakasitoma bwe bakusasula\u201d kiwandiikibwa ku invoyisi ne ku bijjukizo by\'okusasula. Byonna wano bisigala ku kyuma kino.',
      sw: '\u201cJinsi wateja wanavyokulipa\u201d huchapishwa kwenye ankara na vikumbusho vya malipo. Kila kitu hapa kinabaki kwenye kifaa hiki.',
    },
    'Shop or kiosk': { lg: 'Edduuka oba kiyosiki', sw: 'Duka au kioski' },
    'Online seller': { lg: 'Atundira ku yintaneeti', sw: 'Muuzaji mtandaoni' },
    'Services': { lg: 'Obuweereza', sw: 'Huduma' },
    'Farm or produce': { lg: 'Faamu oba ebirime', sw: 'Shamba au mazao' },
    'Other': { lg: 'Ebirala', sw: 'Nyingine' },
    'Every shilling,': { lg: 'Buli siringi,', sw: 'Kila shilingi,' },
    'counted.': { lg: 'ebaliddwa.', sw: 'imehesabiwa.' },
    'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your computer.': {
      lg: 'Ekitabo ky\'ensimbi za bizinensi yo. Ebitundiddwa, ensaasaanya, ebbanja ne Mobile Money mu kifo kimu, ku kompyuta yo.',
      sw: 'Daftari la pesa la biashara yako. Mauzo, matumizi, mikopo na Mobile Money mahali pamoja, kwenye kompyuta yako.',
    },
    'The money book for your business. Sales, spending, credit and Mobile Money in one place, on your phone.': {
      lg: 'Ekitabo ky\'ensimbi za bizinensi yo. Ebitundiddwa, ensaasaanya, ebbanja ne Mobile Money mu kifo kimu, ku ssimu yo.',
      sw: 'Daftari la pesa la biashara yako. Mauzo, matumizi, mikopo na Mobile Money mahali pamoja, kwenye simu yako.',
    },
    'Works without internet': { lg: 'Ekola nga tewali yintaneeti', sw: 'Inafanya kazi bila intaneti' },
    'Reads your Mobile Money SMS for you': { lg: 'Ekusomera SMS za Mobile Money', sw: 'Inakusomea SMS za Mobile Money' },
    'Your books stay on this device': { lg: 'Ebitabo byo bisigala ku kyuma kino', sw: 'Daftari zako zinabaki kwenye kifaa hiki' },
    'Get started': { lg: 'Tandika', sw: 'Anza' },
    'Takes about a minute': { lg: 'Kitwala eddakiika nga emu', sw: 'Inachukua kama dakika moja' },
    'Later': { lg: 'Oluvannyuma', sw: 'Baadaye' },
    'Continue': { lg: 'Weeyongereyo', sw: 'Endelea' },
    'Where is your business?': { lg: 'Bizinensi yo eri wa?', sw: 'Biashara yako iko wapi?' },
    'Tindo shows your money in your country\'s currency and Mobile Money.': {
      lg: 'Tindo eraga ensimbi zo mu ssente z\'eggwanga lyo ne mu Mobile Money.',
      sw: 'Tindo inaonyesha pesa zako kwa sarafu ya nchi yako na Mobile Money.',
    },
    'Tell us about your business': { lg: 'Tubuulire ku bizinensi yo', sw: 'Tuambie kuhusu biashara yako' },
    'This name goes on your invoices, receipts and reminders.': {
      lg: 'Erinnya lino liteekebwa ku invoyisi, ku lisiiti ne ku bijjukizo byo.',
      sw: 'Jina hili linaandikwa kwenye ankara, risiti na vikumbusho vyako.',
    },
    'Enter the name of your business.': { lg: 'Wandiika erinnya lya bizinensi yo.', sw: 'Andika jina la biashara yako.' },
    'Choose each place and type what is in it today. Tindo counts from there.': {
      lg: 'Londa buli kifo era wandiika ekirimu leero. Tindo ebala okuva awo.',
      sw: 'Chagua kila mahali na uandike kilichomo leo. Tindo inahesabu kuanzia hapo.',
    },
    'Money in hand or in the till': { lg: 'Ensimbi eziri mu ngalo oba mu kasanduuko', sw: 'Pesa mkononi au kwenye droo ya mauzo' },
    'Your bank account': { lg: 'Akawunti yo ey\'omu bbanka', sw: 'Akaunti yako ya benki' },
    'How much is in it now?': { lg: 'Mulimu ssente mmeka kati?', sw: 'Kuna kiasi gani sasa?' },
    'You can add more accounts later under Accounts.': {
      lg: 'Osobola okwongerako akawunti endala oluvannyuma wansi wa Akawunti.',
      sw: 'Unaweza kuongeza akaunti zaidi baadaye kwenye Akaunti.',
    },
    'You can add more accounts later under Accounts. Tindo can also read your Mobile Money SMS and fill in the balance.': {
      lg: 'Osobola okwongerako akawunti endala oluvannyuma wansi wa Akawunti. Tindo esobola n\'okusoma SMS zo eza Mobile Money n\'ejjuzaamu ensimbi eziriwo.',
      sw: 'Unaweza kuongeza akaunti zaidi baadaye kwenye Akaunti. Tindo inaweza pia kusoma SMS zako za Mobile Money na kujaza salio.',
    },
    'Choose at least one place where you keep money.': {
      lg: 'Londa waakiri ekifo kimu w\'otereka ensimbi.',
      sw: 'Chagua angalau mahali pamoja unapoweka pesa.',
    },
    'How do customers pay you?': { lg: 'Bakasitoma bakusasula batya?', sw: 'Wateja wanakulipa vipi?' },
    'Tindo prints this on invoices and payment reminders, so customers know where to send money.': {
      lg: 'Tindo kino ekiwandiika ku invoyisi ne ku bijjukizo by\'okusasula, bakasitoma bamanye gye basindika ensimbi.',
      sw: 'Tindo inachapisha hili kwenye ankara na vikumbusho vya malipo, ili wateja wajue wapi pa kutuma pesa.',
    },
    'Cash only': { lg: 'Ensimbi enkalu zokka', sw: 'Pesa taslimu tu' },
    'Fine. You can add a Mobile Money number later in Settings.': {
      lg: 'Kale. Osobola okwongerako ennamba ya Mobile Money oluvannyuma mu Nteekateeka.',
      sw: 'Sawa. Unaweza kuongeza namba ya Mobile Money baadaye kwenye Mipangilio.',
    },
    'Account number': { lg: 'Ennamba y\'akawunti', sw: 'Namba ya akaunti' },
    'Number customers send to': { lg: 'Ennamba bakasitoma gye basindikako', sw: 'Namba ambayo wateja hutumia kutuma' },
    'Name on the account': { lg: 'Erinnya eriri ku akawunti', sw: 'Jina kwenye akaunti' },
    'Customers will see:': { lg: 'Bakasitoma bajja kulaba:', sw: 'Wateja wataona:' },
    'add the number above': { lg: 'wandiika ennamba waggulu', sw: 'ongeza namba hapo juu' },
    'Finish': { lg: 'Maliriza', sw: 'Maliza' },
    'You\'re all set': { lg: 'Byonna biwedde', sw: 'Uko tayari' },
    'starts with': { lg: 'etandika ne', sw: 'inaanza na' },
    '. Now record money as it comes in and goes out.': {
      lg: '. Kaakano wandiika ensimbi nga ziyingira era nga zifuluma.',
      sw: '. Sasa rekodi pesa zinapoingia na zinapotoka.',
    },
    'Record my first sale': { lg: 'Wandiika bye nsoose okutunda', sw: 'Rekodi mauzo yangu ya kwanza' },
    'Money that came in today': { lg: 'Ensimbi eziyingidde leero', sw: 'Pesa zilizoingia leo' },
    'Read my Mobile Money SMS': { lg: 'Soma SMS zange eza Mobile Money', sw: 'Soma SMS zangu za Mobile Money' },
    'Tindo fills in payments from your messages': { lg: 'Tindo ejjuzaamu okusasula okuva mu bubaka bwo', sw: 'Tindo inajaza malipo kutoka kwenye ujumbe wako' },
    'Record spending': { lg: 'Wandiika ensaasaanya', sw: 'Rekodi matumizi' },
    'Stock, transport, rent and more': { lg: 'Ebyamaguzi, entambula, obupangisa n\'ebirala', sw: 'Bidhaa, usafiri, kodi ya pango na zaidi' },
    'Go to my home screen': { lg: 'Genda ku lupapula lwange olukulu', sw: 'Nenda kwenye ukurasa wangu wa mwanzo' },
    'Your money is set up': { lg: 'Ensimbi zo zitegekeddwa', sw: 'Pesa zako zimewekwa tayari' },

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
    'Done': { lg: 'Kiwedde', sw: 'Tayari' },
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

    'Locked backup': { lg: 'Kkopi esibiddwa', sw: 'Nakala iliyofungwa' },
    'Your books are locked with your PIN, so their backup is locked too, with a password you choose.': {
      lg: 'Ebitabo byo bisibiddwa ne PIN yo, kale ne kkopi yaabyo esibibwa, n\'ekigambo ekyekusifu ky\'olonda.',
      sw: 'Daftari zako zimefungwa kwa PIN yako, hivyo nakala yake inafungwa pia, kwa nenosiri unalochagua.',
    },
    'A locked backup can only be opened with the password you choose here, so it is safe to keep on Google Drive or send to yourself on WhatsApp.': {
      lg: 'Kkopi esibiddwa eggulwawo n\'ekigambo ekyekusifu ky\'olonda wano kyokka, kale tekirina buzibu okugitereka ku Google Drive oba okugyeweereza ku WhatsApp.',
      sw: 'Nakala iliyofungwa inafunguliwa tu kwa nenosiri unalochagua hapa, hivyo ni salama kuiweka kwenye Google Drive au kujitumia kwenye WhatsApp.',
    },
    'Password': { lg: 'Ekigambo ekyekusifu', sw: 'Nenosiri' },
    'Write this password down.': { lg: 'Wandiika ekigambo kino ekyekusifu.', sw: 'Andika nenosiri hili.' },
    'Nobody, not even Velmora, can open the backup without it.': {
      lg: 'Tewali, wadde Velmora, asobola kuggulawo kkopi awatali kyo.',
      sw: 'Hakuna, hata Velmora, anayeweza kufungua nakala bila hilo.',
    },
    'Save locked backup': { lg: 'Tereka kkopi esibiddwa', sw: 'Hifadhi nakala iliyofungwa' },
    'Use a password of at least 6 letters or numbers': {
      lg: 'Kozesa ekigambo ekyekusifu eky\'ennukuta oba ennamba waakiri 6',
      sw: 'Tumia nenosiri la angalau herufi au namba 6',
    },
    'The two passwords are not the same': { lg: 'Ebigambo ebyekusifu ebibiri tebifaanagana', sw: 'Nenosiri mbili hazifanani' },
    'Locked backup saved': { lg: 'Kkopi esibiddwa eterekeddwa', sw: 'Nakala iliyofungwa imehifadhiwa' },
    'Your data stays on this computer. Make a backup every week and keep a copy on Google Drive or a flash disk.': {
      lg: 'Ebiwandiiko byo bisigala ku kompyuta eno. Kola kkopi buli wiiki era otereke kkopi ku Google Drive oba ku flash.',
      sw: 'Data yako inabaki kwenye kompyuta hii. Tengeneza nakala kila wiki na uweke nakala kwenye Google Drive au flash disk.',
    },
    'Your data stays on this phone. Make a backup every week and keep a copy on Google Drive or a flash disk.': {
      lg: 'Ebiwandiiko byo bisigala ku ssimu eno. Kola kkopi buli wiiki era otereke kkopi ku Google Drive oba ku flash.',
      sw: 'Data yako inabaki kwenye simu hii. Tengeneza nakala kila wiki na uweke nakala kwenye Google Drive au flash disk.',
    },
    'Locked backup (password)': { lg: 'Kkopi esibiddwa (ekigambo ekyekusifu)', sw: 'Nakala iliyofungwa (nenosiri)' },
    'Restore a backup\u2026': { lg: 'Zzaawo kkopi\u2026', sw: 'Rejesha nakala\u2026' },
    'Export to Excel (CSV)': { lg: 'Fulumya mu Excel (CSV)', sw: 'Hamisha kwenda Excel (CSV)' },
    'Saved data file:': { lg: 'Fayiro y\'ebitabo eterekeddwa:', sw: 'Faili ya data iliyohifadhiwa:' },
    'Replace all current data with this backup? A safety copy of today\'s data is kept first.': {
      lg: 'Okyuse ebiwandiiko byonna ebiriwo ne kkopi eno? Kkopi y\'obukuumi ey\'ebya leero esooka kuterekebwa.',
      sw: 'Ubadilishe data yote ya sasa kwa nakala hii? Nakala ya usalama ya data ya leo inahifadhiwa kwanza.',
    },
    'Restore': { lg: 'Zzaawo', sw: 'Rejesha' },
    'PIN this copy had': { lg: 'PIN kkopi eno gye yalina', sw: 'PIN iliyokuwa na nakala hii' },
    'Password of this backup': { lg: 'Ekigambo ekyekusifu ekya kkopi eno', sw: 'Nenosiri la nakala hii' },
    'Backup restored': { lg: 'Kkopi ezziddwawo', sw: 'Nakala imerejeshwa' },

    'How to use Tindo, and how to reach us': { lg: 'Engeri y\'okukozesa Tindo, n\'engeri y\'okututuukako', sw: 'Jinsi ya kutumia Tindo, na jinsi ya kutufikia' },
    'Start with what you have': { lg: 'Tandika n\'ebyo by\'olina', sw: 'Anza na ulicho nacho' },
    'Open Accounts and type how much is in Cash, Mobile Money and the bank today.': {
      lg: 'Ggulawo Akawunti owandiike ensimbi eziri mu Cash, ku Mobile Money ne mu bbanka leero.',
      sw: 'Fungua Akaunti na uandike kiasi kilichopo kwenye Cash, Mobile Money na benki leo.',
    },
    'Write money down as it moves': { lg: 'Wandiika ensimbi nga bwe zitambula', sw: 'Andika pesa zinapoingia na kutoka' },
    'For every sale or cost, press N and type the amount. Shops can use Quick sale: one tap for each thing sold.': {
      lg: 'Ku buli kitundiddwa oba kisaasaanyiziddwa, nyiga N owandiike omuwendo. Amaduuka gasobola okukozesa Okutunda amangu: okunyiga omulundi gumu ku buli kitundiddwa.',
      sw: 'Kwa kila mauzo au gharama, bonyeza N na uandike kiasi. Maduka yanaweza kutumia Mauzo ya haraka: kugusa mara moja kwa kila bidhaa iliyouzwa.',
    },
    'For every sale or cost, tap Add and type the amount. Shops can use Quick sale: one tap for each thing sold.': {
      lg: 'Ku buli kitundiddwa oba kisaasaanyiziddwa, nyiga Yongerako owandiike omuwendo. Amaduuka gasobola okukozesa Okutunda amangu: okunyiga omulundi gumu ku buli kitundiddwa.',
      sw: 'Kwa kila mauzo au gharama, gusa Ongeza na uandike kiasi. Maduka yanaweza kutumia Mauzo ya haraka: kugusa mara moja kwa kila bidhaa iliyouzwa.',
    },
    'Let your phone do the typing': { lg: 'Leka essimu yo ekuwandiikire', sw: 'Acha simu yako ikuandikie' },
    'Tindo can read Mobile Money messages and fill in the amount, the fee and the name for you to check.': {
      lg: 'Tindo esobola okusoma obubaka bwa Mobile Money n\'ejjuzaamu omuwendo, ekisale n\'erinnya, ggwe n\'okakasa.',
      sw: 'Tindo inaweza kusoma ujumbe wa Mobile Money na kujaza kiasi, ada na jina ili uhakiki.',
    },
    'Keep a credit book': { lg: 'Kuuma ekitabo ky\'ebbanja', sw: 'Weka daftari la mikopo' },
    'When a customer takes goods and pays later, press Gave on credit. Send a statement or a polite reminder by WhatsApp.': {
      lg: 'Kasitoma bw\'atwala ebintu n\'asasula oluvannyuma, nyiga Mpadde ku bbanja. Weereza sitatimenti oba okujjukiza okw\'ekisa ku WhatsApp.',
      sw: 'Mteja akichukua bidhaa na kulipa baadaye, bonyeza Nimekopesha. Tuma taarifa au kikumbusho cha heshima kwa WhatsApp.',
    },
    'See where you stand': { lg: 'Laba w\'oyimiridde', sw: 'Ona ulipo' },
    'Overview shows money in, money out and what is left. Forecast shows the next weeks. The business report is ready for a lender.': {
      lg: 'Ebiriwo biraga ensimbi eziyingidde, ezifulumye n\'ezisigadde. Okuteebereza kulaga wiiki eziddako. Lipoota ya bizinensi ebeera nteeketeeke eri awola ensimbi.',
      sw: 'Muhtasari unaonyesha pesa iliyoingia, iliyotoka na iliyobaki. Utabiri unaonyesha wiki zijazo. Ripoti ya biashara iko tayari kwa mkopeshaji.',
    },
    'Keep your books safe': { lg: 'Kuuma ebitabo byo nga biri bulungi', sw: 'Weka daftari zako salama' },
    'Set a PIN, and save a locked backup to Google Drive or a flash disk every week.': {
      lg: 'Teekawo PIN, era buli wiiki tereka kkopi esibiddwa ku Google Drive oba ku flash.',
      sw: 'Weka PIN, na uhifadhi nakala iliyofungwa kwenye Google Drive au flash disk kila wiki.',
    },
    'Stuck, or found something wrong? Chat with Velmora Software on WhatsApp.': {
      lg: 'Olemeddwa, oba olabye ekitali kituufu? Yogera ne Velmora Software ku WhatsApp.',
      sw: 'Umekwama, au umeona kosa? Ongea na Velmora Software kwenye WhatsApp.',
    },
    'WhatsApp opens with a first line already written. Nothing about your books is sent.': {
      lg: 'WhatsApp eggulawo ng\'olunyiriri olusooka lumaze okuwandiikibwa. Tewali kya ku bitabo byo kiweerezebwa.',
      sw: 'WhatsApp inafunguka na mstari wa kwanza umeshaandikwa. Hakuna chochote kuhusu daftari zako kinachotumwa.',
    },
    'Support number on this device:': { lg: 'Ennamba y\'obuyambi ku kyuma kino:', sw: 'Namba ya msaada kwenye kifaa hiki:' },
    'The support WhatsApp number is not set yet. If Velmora gave you one, type it here.': {
      lg: 'Ennamba ya WhatsApp ey\'obuyambi tennateekebwawo. Velmora bwe yakuwa emu, giwandiike wano.',
      sw: 'Namba ya WhatsApp ya msaada bado haijawekwa. Kama Velmora ilikupa moja, iandike hapa.',
    },
    'Tindo works without internet. Your books stay on this computer.': {
      lg: 'Tindo ekola nga tewali yintaneeti. Ebitabo byo bisigala ku kompyuta eno.',
      sw: 'Tindo inafanya kazi bila intaneti. Daftari zako zinabaki kwenye kompyuta hii.',
    },
    'Tindo works without internet. Your books stay on this phone.': {
      lg: 'Tindo ekola nga tewali yintaneeti. Ebitabo byo bisigala ku ssimu eno.',
      sw: 'Tindo inafanya kazi bila intaneti. Daftari zako zinabaki kwenye simu hii.',
    },
    'Tindo never sends a message for you. It opens WhatsApp or SMS and you press send.': {
      lg: 'Tindo tekuweerereza bubaka. Eggulawo WhatsApp oba SMS, ggwe n\'onyiga okuweereza.',
      sw: 'Tindo haitumi ujumbe kwa niaba yako. Inafungua WhatsApp au SMS na wewe unabonyeza tuma.',
    },
    'Made a mistake? History shows every change and can put a deleted transaction back.': {
      lg: 'Okoze ensobi? Ebyafaayo biraga buli enkyukakyuka era bisobola okuzzaawo ensimbi ezaasangulwawo.',
      sw: 'Umekosea? Historia inaonyesha kila mabadiliko na inaweza kurudisha muamala uliofutwa.',
    },

    'Business and money': { lg: 'Bizinensi n\'ensimbi', sw: 'Biashara na pesa' },
    'Backups and devices': { lg: 'Kkopi n\'ebyuma', sw: 'Nakala na vifaa' },
    'Backups': { lg: 'Kkopi', sw: 'Nakala' },
    'Security': { lg: 'Obukuumi', sw: 'Usalama' },
    'App': { lg: 'Enkola', sw: 'Programu' },
    'Customers pay:': { lg: 'Bakasitoma basasula:', sw: 'Wateja hulipa:' },
    'Add how customers pay you': { lg: 'Wandiika bakasitoma bwe bakusasula', sw: 'Ongeza jinsi wateja wanavyokulipa' },
    'Luganda and Kiswahili screens are new and have not been checked by a native speaker yet. Tell us on the Help page if a word is wrong.': {
      lg: 'Empapula mu Luganda ne Kiswahili mpya era tezinnakeberwa muntu azoogera okuva mu buto. Tubuulire ku lupapula lw\'Obuyambi ekigambo bwe kiba nga si kituufu.',
      sw: 'Skrini za Luganda na Kiswahili ni mpya na bado hazijakaguliwa na mzungumzaji asilia. Tuambie kwenye ukurasa wa Msaada kama neno si sahihi.',
    },
    'Changing the currency changes the name shown only: amounts already written down stay the same numbers.': {
      lg: 'Okukyusa ensimbi kukyusa erinnya eriragibwa lyokka: emiwendo egyawandiikibwa dda gisigala nga bwe giri.',
      sw: 'Kubadilisha sarafu kunabadilisha jina linaloonyeshwa tu: kiasi kilichokwisha andikwa kinabaki namba zile zile.',
    },
    'Expense': { lg: 'Ensaasaanya', sw: 'Matumizi' },
    '+ Category': { lg: '+ Ekika', sw: '+ Aina' },
    'Show all': { lg: 'Laga byonna', sw: 'Onyesha zote' },
    'Dark is easier on the eyes at night and saves battery on many phones.': {
      lg: 'Ekizikiza kiwummuza amaaso ekiro era kikekkereza battule ku ssimu nnyingi.',
      sw: 'Giza ni rahisi kwa macho usiku na huokoa betri kwenye simu nyingi.',
    },
    'Same as device': { lg: 'Nga ekyuma bwe kiri', sw: 'Kama kifaa' },
    'Light': { lg: 'Ekitangaala', sw: 'Mwanga' },
    'Dark': { lg: 'Ekizikiza', sw: 'Giza' },
    'Shortcuts': { lg: 'Amakubo amampi', sw: 'Njia za mkato' },
    'Add a transaction': { lg: 'Wandiika ensimbi', sw: 'Ongeza muamala' },
    'Previous / next month': { lg: 'Omwezi oguwedde / oguddako', sw: 'Mwezi uliopita / ujao' },
    'Close a window': { lg: 'Ggalawo eddirisa', sw: 'Funga dirisha' },
    'About': { lg: 'Ebikwata ku Tindo', sw: 'Kuhusu' },
    'Works offline. Your data stays on this device.': {
      lg: 'Ekola nga tewali yintaneeti. Ebiwandiiko byo bisigala ku kyuma kino.',
      sw: 'Inafanya kazi bila mtandao. Data yako inabaki kwenye kifaa hiki.',
    },
  };

  const SKIP_TAGS = new Set(['TEXTAREA', 'SCRIPT', 'STYLE']);
  let language = 'en';
  let currency = 'UGX';
  let watching = false;

  function idle() {
    return language === 'en' && currency === 'UGX';
  }

  function lookup(key) {
    const table = [WORDS, MONEY_WORDS, SCREEN_WORDS].find((t) => Object.prototype.hasOwnProperty.call(t, key));
    return table ? table[key] : null;
  }

  function swap(text) {
    const key = text.trim();
    let out = text;
    const entry = lookup(key);
    if (key && entry && entry[language]) {
      const at = text.indexOf(key);
      out = text.slice(0, at) + entry[language] + text.slice(at + key.length);
    }
    if (currency !== 'UGX') out = out.split('(UGX)').join('(' + currency + ')');
    return out;
  }

  // Text inside these is the owner's own or a message: never rewritten.
  function skipped(node) {
    for (let el = node.parentElement; el; el = el.parentElement) {
      if (SKIP_TAGS.has(el.tagName)) return true;
      if (el.classList.contains('msg') || el.hasAttribute('data-no-translate')) return true;
    }
    return false;
  }

  function walk(root) {
    if (idle() || !root) return;
    const texts = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    for (let node = texts.nextNode(); node; node = texts.nextNode()) {
      const value = node.nodeValue;
      if (!value || !value.trim() || skipped(node)) continue;
      const next = swap(value);
      if (next !== value) node.nodeValue = next;
    }
    if (root.querySelectorAll) {
      // The root too: an input added on its own carries its hint itself.
      const hinted = Array.from(root.querySelectorAll('[placeholder]'));
      if (root.hasAttribute && root.hasAttribute('placeholder')) hinted.unshift(root);
      hinted.forEach((el) => {
        const hint = el.getAttribute('placeholder');
        const next = swap(hint);
        if (next !== hint) el.setAttribute('placeholder', next);
      });
    }
  }

  function watch() {
    // Only additions are watched, so rewriting a text value never sets the watcher off again.
    new MutationObserver((records) => {
      for (const record of records) {
        record.addedNodes.forEach((node) => {
          if (node.nodeType === Node.ELEMENT_NODE) walk(node);
          else if (node.nodeType === Node.TEXT_NODE && node.parentElement) walk(node.parentElement);
        });
      }
    }).observe(document.body, { childList: true, subtree: true });
  }

  function use(lang, cur) {
    const next = lang === 'lg' || lang === 'sw' ? lang : 'en';
    if (watching && next !== language) {
      // Screens already drawn in one language are not turned into another.
      window.location.reload();
      return;
    }
    language = next;
    currency = cur || 'UGX';
    document.documentElement.setAttribute('lang', language);
    if (!watching) {
      watching = true;
      watch();
    }
    walk(document.body);
  }

  window.TindoI18n = { WORDS, MONEY_WORDS, SCREEN_WORDS, use };
})();
